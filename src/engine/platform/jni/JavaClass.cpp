// Classes as global references and static calls checked against their JNI signatures.

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/Java.h"
#include "engine/platform/jni/Jni.h"

namespace engine {
namespace java {

namespace {

// Looks up Java classes and calls their static methods with C++ values. Find() pins a class with a
// global reference in a handle; CallStatic() then parses the signature, caches it with the method
// id in that handle, checks the arguments against it, converts them and picks the JNI call by
// result kind. Kind ties these steps together: the parser yields it, Fits() compares it with the
// value, and the switches follow it. Failures on the way leave as JavaException. The handle's
// mutex guards just the method cache and is released before Java runs.
enum class Kind { Void, Bool, Int, String, Map };

struct Signature {
  std::vector<Kind> parameters;
  Kind result = Kind::Void;
};

}  // namespace

namespace detail {

// Held by shared_ptr, so the class reference is released with the last owner. While it exists the
// class cannot be unloaded, which keeps the cached method ids valid.
struct ClassHandle {
  struct Method {
    std::string name, signature;
    Signature parsed;
    jmethodID id = nullptr;
  };

  std::string name;  // dotted
  jclass global = nullptr;
  std::mutex mutex;  // the method cache
  std::deque<Method> methods;  // a handful a class: a scan finds one without building a key; stable

  ~ClassHandle() {
    // The VM is never destroyed, so it is there; a thread it does not know yet is attached.
    try {
      // Attaching may throw, and an exception leaving a destructor would end the process.
      jni::CurrentEnv()->DeleteGlobalRef(global);
    } catch (...) {
      // A thread that cannot attach leaves the reference to the VM's end.
    }
  }
};

}  // namespace detail

namespace {

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Void: return "void";
    case Kind::Bool: return "boolean";
    case Kind::Int: return "int";
    case Kind::String: return "String";
    case Kind::Map: return "HashMap";
  }
  return "?";
}

// Reads one type at `i`; false for a type the bridges never pass.
bool ReadType(std::string_view s, std::size_t& i, Kind& out, bool isResult) {
  if (i >= s.size()) return false;
  switch (s[i]) {
    case 'Z': out = Kind::Bool; ++i; return true;
    case 'I': out = Kind::Int; ++i; return true;
    case 'V':
      // Void is a result and cannot be a parameter.
      if (!isResult) return false;
      out = Kind::Void;
      ++i;
      return true;
    case 'L': {
      const auto end = s.find(';', i);
      if (end == std::string_view::npos) return false;
      // In "(Ljava/lang/String;I)V" the type starts at 1 and its semicolon is at 18, so 18
      // characters are taken and reading goes on at 19, the I.
      const std::string_view type = s.substr(i, end + 1 - i);
      i = end + 1;
      // A map can be passed but not returned, since CallStatic has no conversion back from a
      // HashMap.
      if (type == "Ljava/lang/String;") out = Kind::String;
      else if (type == "Ljava/util/HashMap;" && !isResult) out = Kind::Map;
      else return false;
      return true;
    }
    default: return false;
  }
}

// Turns "(IZ)V" into the parameters Int and Bool with the result Void. `where` is used for the
// error text alone.
Signature Parse(std::string_view signature, const std::string& where) {
  Signature out;
  std::size_t i = 0;
  auto bad = [&] { return JavaException(where + ": signature " + std::string(signature) + " is not one the bridges can call"); };
  if (signature.empty() || signature[0] != '(') throw bad();
  ++i;
  while (i < signature.size() && signature[i] != ')') {
    Kind k;
    if (!ReadType(signature, i, k, false)) throw bad();
    out.parameters.push_back(k);
  }
  // The loop ran off the end without finding the closing parenthesis.
  if (i >= signature.size()) throw bad();
  ++i;
  // The result must use up the rest of the text, so both "(I)" and "(I)VV" are refused.
  if (!ReadType(signature, i, out.result, true) || i != signature.size()) throw bad();
  return out;
}

// The held type must match exactly; a bool is not taken for an int or the other way round.
bool Fits(const Value& v, Kind k) {
  switch (k) {
    case Kind::Bool: return std::holds_alternative<bool>(v);
    case Kind::Int: return std::holds_alternative<int32_t>(v);
    case Kind::String: return std::holds_alternative<std::string>(v);
    case Kind::Map: return std::holds_alternative<StringMap>(v);
    case Kind::Void: return false;
  }
  return false;
}

// A new java.util.HashMap with the entries put in order; each key and value string is released
// right after its put.
jni::LocalRef<jobject> NewHashMap(JNIEnv* env, const StringMap& entries) {
  // These ids are filled in when the VM starts, so the caller's `env` must come from CurrentEnv().
  const jni::HashMapApi& api = jni::HashMap();
  jni::LocalRef<jobject> map(env, env->NewObject(api.type, api.init));
  jni::ThrowIfPending(env, "new java.util.HashMap");
  if (!map) throw JavaException("new java.util.HashMap returned null");
  for (const auto& [key, value] : entries) {
    jni::LocalRef<jstring> k = jni::ToJava(env, key);
    jni::LocalRef<jstring> v = jni::ToJava(env, value);
    // put returns the value it replaced as a local reference; owning it here keeps a large map
    // from piling up references.
    jni::LocalRef<jobject> previous(env, env->CallObjectMethod(map.get(), api.put, k.get(), v.get()));
    jni::ThrowIfPending(env, "java.util.HashMap.put");
  }
  return map;
}

}  // namespace

Class Class::Find(std::string_view dottedName) {
  JNIEnv* env = jni::CurrentEnv();
  std::string slashed(dottedName);
  // FindClass wants slashes: "java.util.HashMap" becomes "java/util/HashMap".
  for (char& c : slashed)
    if (c == '.') c = '/';
  jni::LocalRef<jclass> local(env, env->FindClass(slashed.c_str()));
  jni::ThrowIfPending(env, "FindClass " + std::string(dottedName));
  if (!local) throw JavaException("FindClass " + std::string(dottedName) + " returned null");
  auto handle = std::make_shared<detail::ClassHandle>();
  handle->name = std::string(dottedName);
  // The local reference belongs to this thread and ends with this function; the global one can be
  // used from any thread.
  handle->global = static_cast<jclass>(env->NewGlobalRef(local.get()));
  if (!handle->global) throw JavaException("no global reference for " + std::string(dottedName));
  Class out;
  out.handle_ = std::move(handle);
  return out;
}

const std::string& Class::name() const {
  // Gives an empty Class something lasting to return a reference to.
  static const std::string none;
  return handle_ ? handle_->name : none;
}

Value Class::CallStatic(std::string_view method, std::string_view signature, std::initializer_list<Value> args) const {
  return CallStatic(method, signature, std::vector<Value>(args));
}

Value Class::CallStatic(std::string_view method, std::string_view signature, const std::vector<Value>& args) const {
  // Built for error texts only: a call that works allocates no name.
  const auto whereText = [&] { return (handle_ ? handle_->name : std::string("(no class)")) + "." + std::string(method); };
  if (!handle_) throw JavaException(whereText() + ": no class");

  JNIEnv* env = jni::CurrentEnv();
  const detail::ClassHandle::Method* entry = nullptr;
  {
    // Held across the lookup and the insertion, so two threads that first call the same method add
    // one entry.
    std::lock_guard lock(handle_->mutex);
    for (const auto& m : handle_->methods)
      if (m.name == method && m.signature == signature) entry = &m;
    if (!entry) {
      const std::string where = whereText();
      // Name and signature together form the key, so overloads get entries of their own. A bad
      // signature throws here, before the VM is asked.
      detail::ClassHandle::Method m{std::string(method), std::string(signature), Parse(signature, where), nullptr};
      m.id = env->GetStaticMethodID(handle_->global, m.name.c_str(), m.signature.c_str());
      jni::ThrowIfPending(env, where);
      if (!m.id) throw JavaException(where + ": no such static method " + m.signature);
      // Reached after every check has passed, so a cached entry has a usable id and a failed
      // lookup is tried again on the next call.
      handle_->methods.push_back(std::move(m));
      entry = &handle_->methods.back();
    }
  }
  // Entries are only appended, and a deque keeps them in place.
  const Signature& sig = entry->parsed;
  const jmethodID id = entry->id;
  // JNI does not check the count: it reads as many values as the signature has parameters, past
  // the end of a shorter array.
  if (args.size() != sig.parameters.size())
    throw JavaException(whereText() + ": " + std::to_string(args.size()) + " arguments for " +
                        std::to_string(sig.parameters.size()) + " parameters");
  // Makes the std::get calls below certain to succeed, and keeps a value of the wrong kind from
  // reaching the VM.
  for (std::size_t k = 0; k < args.size(); ++k)
    if (!Fits(args[k], sig.parameters[k]))
      throw JavaException(whereText() + ": argument " + std::to_string(k + 1) + " is not a " + KindName(sig.parameters[k]));

  // Arguments, each Java object owned until the call has returned.
  std::vector<jvalue> values(args.size());
  std::vector<jni::LocalRef<jobject>> owned;
  owned.reserve(args.size());
  for (std::size_t k = 0; k < args.size(); ++k) {
    switch (sig.parameters[k]) {
      case Kind::Bool: values[k].z = std::get<bool>(args[k]) ? JNI_TRUE : JNI_FALSE; break;
      case Kind::Int: values[k].i = std::get<int32_t>(args[k]); break;
      case Kind::String: {
        // Ownership moves from a jstring reference to a jobject one, so strings and maps can share
        // one vector.
        owned.emplace_back(env, jni::ToJava(env, std::get<std::string>(args[k])).release());
        values[k].l = owned.back().get();
        break;
      }
      case Kind::Map: {
        jni::LocalRef<jobject> m = NewHashMap(env, std::get<StringMap>(args[k]));
        // Moving the owner does not change the reference it holds, so the pointer taken here stays
        // good.
        values[k].l = m.get();
        owned.push_back(std::move(m));
        break;
      }
      case Kind::Void: break;
    }
  }

  Value result;
  switch (sig.result) {
    case Kind::Void:
      env->CallStaticVoidMethodA(handle_->global, id, values.data());
      // The extra check avoids building the error text for a call that worked.
      if (env->ExceptionCheck()) jni::ThrowIfPending(env, whereText());
      break;
    case Kind::Bool: {
      const jboolean b = env->CallStaticBooleanMethodA(handle_->global, id, values.data());
      if (env->ExceptionCheck()) jni::ThrowIfPending(env, whereText());
      result = b == JNI_TRUE;
      break;
    }
    case Kind::Int: {
      const jint i = env->CallStaticIntMethodA(handle_->global, id, values.data());
      if (env->ExceptionCheck()) jni::ThrowIfPending(env, whereText());
      result = static_cast<int32_t>(i);
      break;
    }
    case Kind::String: {
      // Owned before the exception check, so the reference is released on either path.
      jni::LocalRef<jstring> s(env, static_cast<jstring>(env->CallStaticObjectMethodA(handle_->global, id, values.data())));
      if (env->ExceptionCheck()) jni::ThrowIfPending(env, whereText());
      // A null from Java becomes an empty string, so the caller cannot tell the two apart.
      result = jni::FromJava(env, s.get());
      break;
    }
    case Kind::Map: break;  // refused by Parse
  }
  return result;
}

}  // namespace java
}  // namespace engine
