package isopaint.standin;

import isopaint.jni.Messages;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashSet;
import java.util.List;
import java.util.Properties;
import java.util.Set;

/**
 * What the stand-in libraries share: their settings, the record of every call, the setting that
 * makes named methods throw, and sending answers back to the game.
 *
 * Settings come from standin.properties inside the jar, then from the file named by the system
 * property "isopaint.standin.properties", then from set() at run time (tests).
 */
public final class Control {
  private Control() {}

  /** The most recent calls kept per library; older ones are dropped so a long run stays small. */
  public static final int KEPT_CALLS = 1000;

  private static final Properties settings = new Properties();
  private static final List<Runnable> resetHooks = new ArrayList<>();
  private static final Deque<String> eventCalls = new ArrayDeque<>();
  private static final Deque<String> analyticsCalls = new ArrayDeque<>();

  static {
    loadDefaults();
  }

  private static void loadDefaults() {
    settings.clear();
    try (InputStream in = Control.class.getResourceAsStream("standin.properties")) {
      if (in != null) settings.load(in);
    } catch (IOException e) {
      // The built-in defaults below stand in for a missing resource.
    }
    String file = System.getProperty("isopaint.standin.properties");
    if (file != null && !file.isEmpty()) {
      try (InputStream in = new FileInputStream(file)) {
        settings.load(in);
      } catch (IOException e) {
        System.err.println("isopaint.standin: cannot read " + file + ": " + e.getMessage());
      }
    }
  }

  public static synchronized String get(String key, String fallback) {
    return settings.getProperty(key, fallback);
  }

  public static int getInt(String key, int fallback) {
    try {
      return Integer.parseInt(get(key, Integer.toString(fallback)).trim());
    } catch (NumberFormatException e) {
      return fallback;
    }
  }

  public static boolean getBool(String key, boolean fallback) {
    return Boolean.parseBoolean(get(key, Boolean.toString(fallback)).trim());
  }

  /** Changes a setting at run time; the libraries read their settings at each use. */
  public static synchronized void set(String key, String value) {
    if (value == null) settings.remove(key);
    else settings.setProperty(key, value);
  }

  /** Back to the settings of the files, no calls recorded, every library in its first state. */
  public static void reset() {
    List<Runnable> hooks;
    synchronized (Control.class) {
      loadDefaults();
      eventCalls.clear();
      analyticsCalls.clear();
      hooks = new ArrayList<>(resetHooks);
    }
    for (Runnable hook : hooks) hook.run();
  }

  /** Every library in its first state under the settings as they are now; no calls recorded. */
  public static void restart() {
    List<Runnable> hooks;
    synchronized (Control.class) {
      eventCalls.clear();
      analyticsCalls.clear();
      hooks = new ArrayList<>(resetHooks);
    }
    for (Runnable hook : hooks) hook.run();
  }

  /** Forgets the recorded calls and nothing else. */
  public static synchronized void clearCalls() {
    eventCalls.clear();
    analyticsCalls.clear();
  }

  public static synchronized void onReset(Runnable hook) {
    resetHooks.add(hook);
  }

  /** The recorded calls of "events" or "analytics", oldest first: [{"method":M,"args":[...]}]. */
  public static synchronized String calls(String library) {
    Deque<String> calls = "analytics".equals(library) ? analyticsCalls : eventCalls;
    StringBuilder out = new StringBuilder("[");
    for (String call : calls) {
      if (out.length() > 1) out.append(',');
      out.append(call);
    }
    return out.append(']').toString();
  }

  /** Records a call, then throws when the setting "throw" names the method. */
  public static void record(boolean analytics, String method, Object... args) {
    StringBuilder call = new StringBuilder("{\"method\":").append(Json.quote(method)).append(",\"args\":[");
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) call.append(',');
      call.append(Json.value(args[i]));
    }
    call.append("]}");
    synchronized (Control.class) {
      Deque<String> calls = analytics ? analyticsCalls : eventCalls;
      calls.addLast(call.toString());
      while (calls.size() > KEPT_CALLS) calls.removeFirst();
    }
    if (failing().contains(method)) throw new IllegalStateException("stand-in set to fail: " + method);
  }

  private static Set<String> failing() {
    Set<String> names = new HashSet<>();
    for (String name : get("throw", "").split(",")) {
      if (!name.trim().isEmpty()) names.add(name.trim());
    }
    return names;
  }

  /** Sends an answer to the game; a game that did not register the native method misses it. */
  public static void send(String objectName, String handler, String text) {
    try {
      Messages.send(objectName, handler, text);
    } catch (UnsatisfiedLinkError e) {
      System.err.println("isopaint.standin: no game to answer " + handler + " to " + objectName);
    }
  }
}
