// Sharing a picture: the screen or a camera's own 1280 x 720 target, written in place, handed to
// the share sheet once complete, and every way it can fail ending in one error line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/AddressOpener.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/ScratchFolder.h"
#include "engine/ShareSheet.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "shell/ScreenshotRenderer.h"
#include "shell/Share.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;

// Drives a picture share frame by frame on a headless 180 x 320 engine and judges it by three
// traces: the file in the scratch folder, the recorded shares and the captured error lines. A
// press only begins the work; stepping the engine draws, writes and hands over the picture. In
// these tests a press with text on a working renderer takes the screen, and one without takes the
// camera's picture with the preset text "look". The name check at the end needs no engine.
constexpr engine::Color kRed{1, 0, 0, 1};

class ShareTest : public ::testing::Test {
 protected:
  // Takes the data folder as a parameter so that a derived fixture can pass a bad one. A failed
  // assertion here returns from this helper only, leaving renderer and share null; googletest then
  // skips the test body, because the fatal failure happened during SetUp.
  void SetUpEngine(const fs::path& dataFolder) {
    std::string error;
    auto backend = engine::CreateHeadlessBackend(180, 320, &error);
    ASSERT_TRUE(backend) << error;
    engine.AddSystem(std::make_unique<engine::Renderer>(std::move(backend)));
    engine::AttachAddressOpener(engine, /*headless=*/true);
    engine::AttachDevice(engine, {.dataFolder = dataFolder});
    auto* cameraObject = engine.CreateObject("ShotCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clear = engine::Camera::ClearMode::SolidColor;
    camera->background = kRed;
    camera->SetEnabled(false);  // draws only into its own target
    renderer = cameraObject->AddComponent<shell::ScreenshotRenderer>();
    share = engine.CreateObject("Logic")->AddComponent<shell::Share>();
    share->screenshotRenderer = renderer;
    share->SetText("look");
    // One frame passes before the test body, so presses reach components that have already been
    // through a step.
    engine.Step();
  }
  void SetUp() override { SetUpEngine(scratch.Path()); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  fs::path Picture() const { return scratch / "screenshot.png"; }
  std::vector<std::string> Errors() const { return log.Of(LogType::Error); }

  // Members are destroyed in reverse order, so the folder outlives the engine that writes into it.
  // The log capture comes last but still exists before SetUp runs, so an error during set-up would
  // count in Errors() too.
  enginetest::ScratchFolder scratch;
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
  shell::ScreenshotRenderer* renderer = nullptr;
  shell::Share* share = nullptr;
  enginetest::LogCapture log;
};

TEST_F(ShareTest, TheScreenIsSharedAsAPngOfTheScreensSize) {
  share->ShareScreenshotWithText("my figure");
  // Two frames are enough for the screen; the camera tests allow five.
  Steps(2);
  const auto image = engine::LoadPng(Picture().string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 180);
  EXPECT_EQ(image->height, 320);
  const auto shares = engine::ShareRecords(engine);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].text, "my figure");
  EXPECT_EQ(shares[0].path, Picture().string());
  EXPECT_EQ(shares[0].type, "image/png");
  EXPECT_TRUE(shares[0].chooser);
  EXPECT_EQ(shares[0].subject, "");
  EXPECT_EQ(shares[0].address, "");
  // The opener's list must hold the picture's path and nothing else, so one share makes one
  // hand-over.
  EXPECT_EQ(engine::OpenedAddresses(engine), std::vector<std::string>{Picture().string()});
  // The partial name must be gone as well: a leftover would mean that the writing did not finish
  // cleanly.
  EXPECT_FALSE(fs::exists(shell::PartialPath(Picture().string())));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ShareTest, TheCameraPictureIsItsOwn1280By720TargetAndReplacesAStaleFile) {
  scratch.Write("screenshot.png", "0123456789");  // a stale 10-byte picture
  share->ShareScreenshotWithText();
  EXPECT_FALSE(fs::exists(Picture()));  // deleted at once, before the new one is drawn
  Steps(5);
  const auto image = engine::LoadPng(Picture().string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  // The last pixel of the target, at width - 1 and height - 1. Only a picture drawn at the full
  // 1280 x 720 has the camera's red there.
  EXPECT_EQ(image->Pixel(1279, 719), kRed);  // past the 180 x 320 screen: drawn, not read past it
  const auto shares = engine::ShareRecords(engine);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].text, "look");
  EXPECT_FALSE(share->pending());
}

// The third press asks for the screen while the camera picture is under way, so the block covers
// both kinds of share. The count goes from 1 to 2 only after the first share has ended.
TEST_F(ShareTest, ASecondPressWhileOneIsPendingIsIgnored) {
  share->ShareScreenshotWithText();
  share->ShareScreenshotWithText();
  share->ShareScreenshotWithText("screen too");
  Steps(5);
  EXPECT_EQ(engine::ShareRecords(engine).size(), 1u);
  share->ShareScreenshotWithText();  // once done, the next press shares again
  Steps(5);
  EXPECT_EQ(engine::ShareRecords(engine).size(), 2u);
}

TEST_F(ShareTest, APausedGameHoldsTheShareUntilTimeRunsAgain) {
  engine.time().timeScale = 0;
  share->ShareScreenshotWithText();
  // Thirty frames are half a second of clock time but no game time. The file appears all the same,
  // so drawing and writing don't depend on the time scale; only the hand-over waits.
  Steps(30);
  EXPECT_TRUE(fs::exists(Picture()));
  EXPECT_TRUE(engine::ShareRecords(engine).empty());
  engine.time().timeScale = 1;
  Steps(5);
  EXPECT_EQ(engine::ShareRecords(engine).size(), 1u);
}

TEST_F(ShareTest, ACaptureThatNeverCompletesEndsAfterTheBoundedWaitWithOneErrorLine) {
  scratch.Write("screenshot.png", "0123456789");
  renderer->gameObject().SetActive(false);  // its LateUpdate never runs: no picture ever comes
  share->ShareScreenshotWithText();
  // The wait is turned into frames at 60 per second, with ten more as a margin for the cut to int
  // and for the frames around the start and end.
  Steps(int(shell::Share::kWaitSeconds * 60) + 10);
  EXPECT_FALSE(share->pending());
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(engine::ShareRecords(engine).empty());
  EXPECT_FALSE(fs::exists(Picture()));  // the stale file was never handed over
}

TEST_F(ShareTest, ACameraRendererWithoutACameraFailsOnceAndSharesNothing) {
  // This renderer's object carries no Camera component, unlike the fixture's. Five frames with one
  // error line show that the failure ends the share instead of being reported again on each frame.
  auto* lone = engine.CreateObject("NoCamera")->AddComponent<shell::ScreenshotRenderer>();
  share->screenshotRenderer = lone;
  share->ShareScreenshotWithText();
  Steps(5);
  EXPECT_FALSE(share->pending());
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(engine::ShareRecords(engine).empty());
}

// Makes the data folder impossible to create: its parent path is an ordinary file, and no
// directory can exist below a file. The override leaves out the base SetUp, which would attach the
// engine's systems with the good folder first.
class UnwritableShareTest : public ShareTest {
 protected:
  void SetUp() override {
    scratch.Write("blocker", "a file where the data folder's parent should be");
    SetUpEngine(scratch / "blocker" / "data");
  }
};

TEST_F(UnwritableShareTest, AnUnwritableDataFolderGivesOneErrorLineAndEndsThePoll) {
  share->ShareScreenshotWithText("screen");
  Steps(3);
  EXPECT_FALSE(share->pending());
  EXPECT_EQ(Errors().size(), 1u);
  share->ShareScreenshotWithText();  // the camera picture fails the same way
  Steps(5);
  EXPECT_FALSE(share->pending());
  // The log is never cleared, so this is one line from the screen share plus one from the camera
  // share.
  EXPECT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(engine::ShareRecords(engine).empty());
}

TEST(ShareNameTest, OnlyAPlainFileNameIsUsed) {
  // The check returns a reason, and an empty one means that the name is accepted. The last name is
  // built with its length, 4 + 1 + 4 = 9 characters, because without it the string would end at
  // the NUL and become plain "shot".
  for (const std::string& name : {std::string(""), std::string("a/b.png"), std::string("../up.png"),
                                 std::string(".."), std::string("."), std::string("shot\0.png", 9)})
    EXPECT_FALSE(shell::ScreenshotNameRefusal(name).empty()) << engine::Printable(name);
  // "..png" begins like the parent folder but is an ordinary file name, so a test for a leading
  // ".." alone would be too strict.
  for (const std::string name : {"screenshot.png", "..png", "my shot.png"})
    EXPECT_TRUE(shell::ScreenshotNameRefusal(name).empty()) << name;
}

}  // namespace
