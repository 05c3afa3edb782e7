// The JNI layer against the real VM: texts, failures, threads, references.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "JvmProbe.h"
#include "engine/core/Java.h"
#include "engine/platform/jni/Jni.h"
#include "engine/platform/jni/JniText.h"

namespace {

using engine::JavaException;
using engine::java::Class;
using engine::java::StringMap;
using engine::java::Value;

// Exercises the layer between C++ and a real Java VM using ordinary JDK classes, so the expected
// results come from Java itself. Calls go through a Class handle with a JNI signature and a list
// of values, and a failure arrives as a JavaException. The tests check that text survives in both
// directions, that a failure leaves the VM usable, that unknown threads can call, and that handles
// release their references. The last test covers the opposite direction, from a Java thread to the
// message sink, which is global and must be removed before the captured locals die.
const std::string kAwkward = std::string("a\0b", 3) + "\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80";  // NUL, é, 日, 😀
// The same text as Java's own UTF-8 encoder writes it, percent-escaped.
const std::string kAwkwardEncoded = "a%00b%C3%A9+%E6%97%A5+%F0%9F%98%80";

// std::get throws std::bad_variant_access when the value is not a string, so a wrong result kind
// fails the test.
std::string Text(const Value& v) { return std::get<std::string>(v); }

// The explicit length 3 in kAwkward keeps its NUL; built from a plain C string, the text would end
// after "a".
TEST(JavaText, CrossesIntactBothWays) {
  const Class encoder = Class::Find("java.net.URLEncoder");
  const Class decoder = Class::Find("java.net.URLDecoder");
  constexpr auto sig = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
  // Java sees exactly these characters (its encoder would show a modified-UTF-8 NUL as %C0%80) ...
  EXPECT_EQ(Text(encoder.CallStatic("encode", sig, {kAwkward, std::string("UTF-8")})), kAwkwardEncoded);
  // ... and what Java makes of them comes back as the same UTF-8.
  EXPECT_EQ(Text(decoder.CallStatic("decode", sig, {kAwkwardEncoded, std::string("UTF-8")})), kAwkward);
}

TEST(JavaText, ConversionTable) {
  using engine::jni::Utf16ToUtf8;
  using engine::jni::Utf8ToUtf16;
  // U+1F600 minus 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D, and its lower ten,
  // 0x200, give DE00.
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  // The two directions treat bad input differently: here the unpaired unit becomes U+FFFD and the
  // rest is kept, while bad UTF-8 below yields no value at all.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"x\xD800y")), "x\xEF\xBF\xBDy");  // a lone surrogate
  // In order: a stray continuation byte, two overlong forms, an encoded surrogate, a value above
  // U+10FFFF, a truncated sequence and a byte that UTF-8 does not use.
  for (const char* bad : {"\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE6\x97", "\xFF"})
    EXPECT_FALSE(Utf8ToUtf16(bad).has_value()) << testing::PrintToString(std::string(bad));
}

TEST(JavaCall, JavaExceptionIsCapturedClearedAndTheNextCallWorks) {
  const Class integer = Class::Find("java.lang.Integer");
  try {
    integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {std::string("seven")});
    FAIL() << "no exception";
  } catch (const JavaException& e) {
    EXPECT_NE(std::string(e.what()).find("java.lang.NumberFormatException"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("java.lang.Integer.parseInt"), std::string::npos) << e.what();
    // The trace starts directly with its first frame; the exception text is kept apart in what().
    EXPECT_EQ(e.stackTrace().rfind("at java.", 0), 0u) << e.stackTrace();
  }
  // JNI permits hardly any calls while an exception is pending, so this succeeds only if the layer
  // cleared the last one.
  EXPECT_EQ(std::get<int32_t>(integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {std::string("7")})), 7);
}

TEST(JavaCall, RefusalsNameWhatIsWrong) {
  const Class integer = Class::Find("java.lang.Integer");
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* expected;
  };
  // Arguments are numbered from 1. In the "signature" case the argument list is empty too, yet the
  // complaint is about the signature, so that check comes before the count.
  const std::vector<Case> cases = {
      {"missing class", [] { Class::Find("com.vrk.events.Missing"); }, "java.lang.NoClassDefFoundError: com/vrk/events/Missing"},
      {"missing method", [&] { integer.CallStatic("parse", "(Ljava/lang/String;)I", {std::string("1")}); },
       "java.lang.NoSuchMethodError: static Ljava/lang/Integer;.parse(Ljava/lang/String;)I"},
      {"argument kind", [&] { integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {int32_t{1}}); },
       "java.lang.Integer.parseInt: argument 1 is not a String"},
      {"argument count", [&] { integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {}); },
       "java.lang.Integer.parseInt: 0 arguments for 1 parameters"},
      {"signature", [&] { integer.CallStatic("valueOf", "(J)Ljava/lang/Integer;", {}); }, "is not one the bridges can call"},
      {"not UTF-8", [&] { integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {std::string("\xC3")}); },
       "not valid UTF-8"},
      {"empty class", [] { Class().CallStatic("x", "()V"); }, "no class"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would return from the
      // test.
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const JavaException& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // After all of them the VM is in order.
  EXPECT_EQ(std::get<int32_t>(integer.CallStatic("parseInt", "(Ljava/lang/String;)I", {std::string("12")})), 12);
}

TEST(JavaCall, WorksFromAThreadTheVmDoesNotKnow) {
  std::string result;
  std::thread worker([&] {
    // An exception that leaves a thread's function ends the process, so it is caught here and its
    // text becomes the result, which the comparison below then prints.
    try {
      result = Text(Class::Find("java.lang.Integer").CallStatic("toString", "(I)Ljava/lang/String;", {int32_t{-42}}));
    } catch (const JavaException& e) {
      result = e.what();
    }
  });
  // Joining first makes it free of races to read result on this thread.
  worker.join();
  EXPECT_EQ(result, "-42");
}

TEST(JavaCall, ClassHandlesAndCallsLeaveNoReferenceBehind) {
  constexpr const char* kEncoder = "java.net.URLEncoder";
  // A baseline is taken because the VM may already hold references to this class; the checks look
  // at the change and not at an absolute count.
  const long before = jnitest::GlobalReferencesTo(kEncoder);
  // A handle that kept its reference would leave the count at before + 200.
  for (int i = 0; i < 200; ++i) {
    const Class c = Class::Find(kEncoder);
    c.CallStatic("encode", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", {kAwkward, std::string("UTF-8")});
  }
  {
    const Class held = Class::Find(kEncoder);
    EXPECT_EQ(jnitest::GlobalReferencesTo(kEncoder), before + 1);  // the count sees a live handle
  }
  EXPECT_EQ(jnitest::GlobalReferencesTo(kEncoder), before);
}

TEST(JavaMessages, SentFromAJavaThreadReachTheSinkWithTheirTexts) {
  std::mutex m;
  std::condition_variable arrived;
  std::vector<std::tuple<std::string, std::string, std::string>> got;
  std::thread::id sinkThread;
  // Runs on the thread that sends the message, so the shared variables are written under the lock.
  engine::java::SetMessageSink([&](std::string o, std::string h, std::string t) {
    std::lock_guard lock(m);
    got.emplace_back(std::move(o), std::move(h), std::move(t));
    sinkThread = std::this_thread::get_id();
    arrived.notify_all();
  });
  // The stand-in's share answers from its own thread.
  const Class control = Class::Find("isopaint.standin.Control");
  control.CallStatic("reset", "()V");
  const Class events = Class::Find("com.vrk.events.Event");
  // The listener name comes back as the message's object name, so its emoji crosses from C++ to
  // Java and back again.
  events.CallStatic("addAdListener", "(Ljava/lang/String;Ljava/lang/String;)Z", {std::string("Q\xF0\x9F\x98\x80"), std::string("sharing")});
  events.CallStatic("share", "(Ljava/lang/String;Ljava/util/HashMap;)V", {std::string("vk"), StringMap{}});
  {
    std::unique_lock lock(m);
    // The predicate covers an answer that arrived before the wait began, and the lock is held
    // again when the wait ends, so got and sinkThread can be read.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !got.empty(); }));
    EXPECT_EQ(got[0], std::make_tuple(std::string("Q\xF0\x9F\x98\x80"), std::string("onShareHandler"),
                                      std::string(R"({"network":"vk","result":"complete"})")));
    EXPECT_NE(sinkThread, std::this_thread::get_id());
  }
  engine::java::SetMessageSink({});
  // The counter covers the whole process, so its value is read before the share that should raise
  // it by one.
  const auto dropped = engine::java::DroppedMessages();
  events.CallStatic("share", "(Ljava/lang/String;Ljava/util/HashMap;)V", {std::string("vk"), StringMap{}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // With no sink there is nothing to signal the condition variable, so the counter is polled, for
  // at most five seconds.
  while (engine::java::DroppedMessages() == dropped && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(engine::java::DroppedMessages(), dropped + 1);  // no sink: counted, not delivered
  control.CallStatic("reset", "()V");
}

}  // namespace
