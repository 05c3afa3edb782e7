// An engine whose resources are a scratch folder holding word tables written by the test, with the
// process-wide localization state reset around every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/ScratchFolder.h"
#include "localization/FontSelector.h"
#include "localization/Words.h"

namespace localizationtest {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localization::Words::Reset();
    localization::FontSelector::ResetShared();
    engine.SetResources(std::make_unique<engine::Resources>(folder.Path()));
    localization::Words::UseResources(engine.resources());
  }
  void TearDown() override {
    localization::Words::Reset();
    localization::FontSelector::ResetShared();
  }

  void WriteTable(const std::string& code, const std::string& text) const { folder.Write("WORDS/" + code + ".txt", text); }

  enginetest::ScratchFolder folder;
  engine::Engine engine;
};

}  // namespace localizationtest
