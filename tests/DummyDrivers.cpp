// Unit tests never open a real window or sound device: SDL is pointed at its dummy drivers before
// any test starts, unless whoever runs the tests chose drivers. (Set here rather than as a ctest
// property, which the test discovery splits and drops.)
#include <cstdlib>

namespace {

const bool kDummyDrivers = [] {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
