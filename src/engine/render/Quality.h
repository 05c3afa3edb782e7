// The renderer's quality settings and the device's memory, process-wide.
//
//   QualitySettings::names()                 the named levels, lowest first: "Low", "Medium", "High"
//   GetQualityLevel / SetQualityLevel(i)     the level in use (High by default); an index outside
//                                            the names is clamped; returns the level set
//   masterTextureLimit / SetMasterTextureLimit(n)
//                                            textures decoded from now on (Texture::FromPng) are
//                                            halved n times (0 full size .. kMaxTextureLimit);
//                                            clamped; returns the limit set
//   ReduceForLimit(image[, limit])           the image halved as the limit (or the given one) says
//                                            (2 x 2 box average, never below 1 pixel a side)
//   DeviceMemoryMB()                         the override when set (--device-memory), else the
//                                            system's total memory (sysinfo), in megabytes
//   ResetQualityState()                      defaults again (tests)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class QualitySettings {
 public:
  static constexpr int kMaxTextureLimit = 3;

  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // `applyExpensiveChanges`: apply at once what costs a reload (textures loaded so far keep their size).
  static int SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int masterTextureLimit();
  static int SetMasterTextureLimit(int limit);
  static Image ReduceForLimit(Image image);
  static Image ReduceForLimit(Image image, int limit);
};

std::int64_t DeviceMemoryMB();
void SetDeviceMemoryOverride(std::optional<std::int64_t> megabytes);
void ResetQualityState();

}  // namespace engine
