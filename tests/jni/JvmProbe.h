// What the tests ask of the VM itself: the warnings it printed (-Xcheck:jni reports through the
// VM's output, captured from the start) and its count of JNI global references to a class (through JVMTI, the
// VM's own tool interface, not through our layer's bookkeeping).
#pragma once

#include <string>
#include <vector>

namespace jnitest {

// Installs the output capture and configures the VM with the stand-in jar and -Xcheck:jni; before
// any Java use.
void PrepareVm();

// Every line the VM printed that holds "WARNING" (checked JNI's findings), in order.
std::vector<std::string> VmWarnings();

// The JNI global references the VM holds now to the class `dottedClassName`, counted from its heap roots.
long GlobalReferencesTo(const std::string& dottedClassName);

}  // namespace jnitest
