// LateLibrary: a shared library opened with dlopen where it is first needed instead of at start
// (what it brings stays out of the runs that never use it), and its functions found by name.
// The library stays open for the process.
//
//   LateLibrary lib("libzip.so.4", "libzip");
//   lib.Load(api.open, "zip_open");   // the function, or nullptr; a library or symbol not found
//                                     // leaves the first reason in lib.error
//   lib.error                         empty when the library and every function asked for were found
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

class LateLibrary {
 public:
  LateLibrary(const char* file, const char* name) : name_(name), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* why = dlerror();
    error = why ? why : std::string(file) + " cannot be loaded";
  }

  template <class Fn>
  void Load(Fn*& fn, const char* symbol) {
    fn = handle_ ? reinterpret_cast<Fn*>(dlsym(handle_, symbol)) : nullptr;
    if (!fn && error.empty()) error = std::string(name_) + " has no " + symbol;
  }

  std::string error;

 private:
  const char* name_;
  void* handle_;
};

}  // namespace engine
