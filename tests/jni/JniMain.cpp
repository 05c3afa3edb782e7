// The JNI tests: one process, one Java VM with -Xcheck:jni, shared by every test. After the last
// test the VM must have printed no warning.
#include <gtest/gtest.h>

#include "JvmProbe.h"

namespace {

class NoVmWarnings : public testing::Environment {
 public:
  void TearDown() override {
    const auto warnings = jnitest::VmWarnings();
    EXPECT_TRUE(warnings.empty()) << warnings.size() << " warnings of -Xcheck:jni, the first: " << warnings.front();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  jnitest::PrepareVm();
  testing::AddGlobalTestEnvironment(new NoVmWarnings);
  return RUN_ALL_TESTS();
}
