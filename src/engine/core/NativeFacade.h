// What the static facades of the native services (ads, analytics) share: the platforms the library
// runs on, and the one process-wide implementation each facade forwards to.
//
//   NativeKind                 Mock (the desktop's), Android (over the Java VM), iOS, tvOS, Mac, UWP
//   MakeNative<I, Mock, Android, iOS, tvOS, Mac, UWP>(kind)   a new implementation of I for `kind`
//   NativeFacade<I, make>      the base of a facade class:
//     Select(kind)               which implementation the first use builds; selecting another kind
//                                later replaces it (a later run in the same process, as in tests),
//                                selecting the same keeps it
//     Install(kind, bridge)      puts `bridge` in place as the implementation of `kind` (tests)
//     Selected()
//     nativeBridge()             the implementation, built by `make` on first use (so no bridge
//                                writes before the logging it uses exists)
#pragma once

#include <memory>

namespace engine {

enum class NativeKind { Mock, Android, iOS, tvOS, Mac, UWP };

template <class I, class Mock, class Android, class IOS, class TvOS, class Mac, class Uwp>
std::unique_ptr<I> MakeNative(NativeKind kind) {
  switch (kind) {
    case NativeKind::Android: return std::make_unique<Android>();
    case NativeKind::iOS: return std::make_unique<IOS>();
    case NativeKind::tvOS: return std::make_unique<TvOS>();
    case NativeKind::Mac: return std::make_unique<Mac>();
    case NativeKind::UWP: return std::make_unique<Uwp>();
    case NativeKind::Mock: break;
  }
  return std::make_unique<Mock>();
}

template <class I, std::unique_ptr<I> (*Make)(NativeKind)>
class NativeFacade {
 public:
  NativeFacade() = delete;

  static void Select(NativeKind kind) {
    State& s = TheState();
    if (s.bridge && s.kind != kind) {
      delete s.bridge;
      s.bridge = nullptr;
    }
    s.kind = kind;
  }
  static void Install(NativeKind kind, std::unique_ptr<I> bridge) {
    State& s = TheState();
    delete s.bridge;
    s.bridge = bridge.release();
    s.kind = kind;
  }
  static NativeKind Selected() { return TheState().kind; }
  static I& nativeBridge() {
    State& s = TheState();
    if (!s.bridge) s.bridge = Make(s.kind).release();
    return *s.bridge;
  }

 private:
  struct State {
    NativeKind kind = NativeKind::Mock;
    // Kept to the end of the process (never destroyed at exit, when the VM's threads may still run).
    I* bridge = nullptr;
  };
  static State& TheState() {
    static State* state = new State;
    return *state;
  }
};

}  // namespace engine
