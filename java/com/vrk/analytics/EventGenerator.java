package com.vrk.analytics;

import isopaint.standin.Control;
import java.util.HashMap;

/**
 * Stand-in for the device's analytics library: the static methods the game calls, each recorded
 * with its arguments in call order (Control.calls("analytics")). A method named by the setting
 * "throw" records its call and then throws.
 */
public final class EventGenerator {
  private EventGenerator() {}

  private static void record(String method, Object... args) {
    Control.record(true, method, args);
  }

  public static void generateStartSceneEvent(int sceneID, String sceneName) {
    record("generateStartSceneEvent", sceneID, sceneName);
  }

  public static void generateButtonClickEvent(String buttonName) {
    record("generateButtonClickEvent", buttonName);
  }

  public static void generateGameOverEvent(String mode) {
    record("generateGameOverEvent", mode);
  }

  public static void generateLootAppendEvent(String name, int volume) {
    record("generateLootAppendEvent", name, volume);
  }

  public static void generateLootConsumeEvent(String name, String target, int volume) {
    record("generateLootConsumeEvent", name, target, volume);
  }

  public static void generateStartLevelEvent(String name, String mode) {
    record("generateStartLevelEvent", name, mode);
  }

  public static void generateWinLevelEvent(String name, String mode) {
    record("generateWinLevelEvent", name, mode);
  }

  public static void generateLevelLoseEvent(String name, String mode) {
    record("generateLevelLoseEvent", name, mode);
  }

  public static void generateLogEvent(String logEventName) {
    record("generateLogEvent", logEventName);
  }

  public static void generateLogEvent(String logEventName, HashMap<?, ?> data) {
    record("generateLogEvent", logEventName, data);
  }

  public static void generateLogTimedEvent(String timedEventName) {
    record("generateLogTimedEvent", timedEventName);
  }

  public static void generateLogTimedEvent(String timedEventName, HashMap<?, ?> data) {
    record("generateLogTimedEvent", timedEventName, data);
  }

  public static void generateEndTimedEvent(String timedEventName) {
    record("generateEndTimedEvent", timedEventName);
  }

  public static void generateSetCustomData(HashMap<?, ?> data) {
    record("generateSetCustomData", data);
  }
}
