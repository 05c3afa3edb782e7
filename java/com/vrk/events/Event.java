package com.vrk.events;

import isopaint.standin.Control;
import isopaint.standin.Json;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.URI;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.LinkedHashSet;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/**
 * Stand-in for the device's advertising and native-services library: every static method the game
 * calls, recorded with its arguments (Control.calls("events")), answering like a small service.
 *
 * Interstitial: ready interstitial.readyDelayMs after start (and after each close); showing one
 * answers "imp" at once and "closed" interstitial.closeDelayMs later. Rewarded video: ready after
 * video.readyDelayMs; showing it answers "imp", then after video.durationMs "success" with the reward
 * video.reward and "closed". newScene shows a ready interstitial once interstitial.delaySeconds have
 * passed since the last. Policy texts and addresses, banner sizes and the social networks come from
 * the settings; share answers "complete" for a known network. The internet checks open a connection
 * to the address's host and port (or to internet.address when the address is empty) on a library
 * thread and answer "true" or "false" each time.
 *
 * Answers go only to the objects registered for their kind with addAdListener ("interstitial",
 * "rewardedVideo", "policy", "sharing", "internet"), and the interstitial's load reports to the
 * interstitial listener, all from library threads.
 */
public final class Event {
  private Event() {}

  private static final ScheduledExecutorService timers = daemonExecutor("vrk-events");
  private static final ScheduledExecutorService checks = daemonExecutor("vrk-internet");

  private static final Map<String, Set<String>> listeners = new LinkedHashMap<>();
  private static String interstitialListener;
  private static boolean interstitialReady;
  private static boolean videoReady;
  private static long lastInterstitialAt;
  private static int interstitialDelay;
  private static int generation;
  private static ScheduledFuture<?> repeatedCheck;

  static {
    Control.onReset(Event::reset);
    reset();
  }

  private static ScheduledExecutorService daemonExecutor(String name) {
    return Executors.newSingleThreadScheduledExecutor(r -> {
      Thread t = new Thread(r, name);
      t.setDaemon(true);
      return t;
    });
  }

  private static void reset() {
    synchronized (Event.class) {
      ++generation;
      listeners.clear();
      interstitialListener = null;
      interstitialReady = false;
      videoReady = false;
      lastInterstitialAt = System.currentTimeMillis();
      interstitialDelay = Control.getInt("interstitial.delaySeconds", 30);
      if (repeatedCheck != null) repeatedCheck.cancel(false);
      repeatedCheck = null;
    }
    loadInterstitial();
    loadVideo();
  }

  // Scheduled work of an earlier generation (before a reset) does nothing.
  private static void later(long delayMs, Runnable work) {
    final int scheduledIn;
    synchronized (Event.class) {
      scheduledIn = generation;
    }
    timers.schedule(() -> {
      synchronized (Event.class) {
        if (scheduledIn != generation) return;
      }
      work.run();
    }, Math.max(0, delayMs), TimeUnit.MILLISECONDS);
  }

  private static void loadInterstitial() {
    // The reports go out before the ad counts as ready, so a show prompted by isInterstitialReady
    // can never answer "imp" ahead of them.
    later(Control.getInt("interstitial.readyDelayMs", 2000), () -> {
      String listener;
      synchronized (Event.class) {
        listener = interstitialListener;
      }
      adEvent("interstitial", "ready", null);
      if (listener != null) send(listener, "onInterstitialLoaded", "");
      synchronized (Event.class) {
        interstitialReady = true;
      }
    });
  }

  private static void loadVideo() {
    later(Control.getInt("video.readyDelayMs", 3000), () -> {
      adEvent("rewardedVideo", "ready", null);
      synchronized (Event.class) {
        videoReady = true;
      }
    });
  }

  private static Set<String> listenersOf(String kind) {
    synchronized (Event.class) {
      Set<String> objects = listeners.get(kind);
      return objects == null ? Set.of() : new LinkedHashSet<>(objects);
    }
  }

  private static void tell(String kind, String handler, String text) {
    for (String object : listenersOf(kind)) send(object, handler, text);
  }

  private static void adEvent(String bannerType, String event, String dataJson) {
    String text = "{\"bannerType\":" + Json.quote(bannerType) + ",\"event\":" + Json.quote(event)
        + (dataJson == null ? "" : ",\"data\":" + dataJson) + "}";
    tell(bannerType, "onAdEvent", text);
  }

  private static void send(String object, String handler, String text) {
    Control.send(object, handler, text);
  }

  private static void record(String method, Object... args) {
    Control.record(false, method, args);
  }

  // Scene and application notifications ---------------------------------------------------------

  public static void newScene() {
    record("newScene");
    boolean show;
    synchronized (Event.class) {
      show = interstitialReady && secondsSinceInterstitial() >= interstitialDelay;
    }
    if (show) showInterstitialNow();
  }

  public static void resumeScene() { record("resumeScene"); }

  public static void pauseScene() { record("pauseScene"); }

  public static void applicationInactive() { record("applicationInactive"); }

  // Listeners -------------------------------------------------------------------------------------

  public static boolean addAdListener(String objectName, String bannerType) {
    record("addAdListener", objectName, bannerType);
    synchronized (Event.class) {
      listeners.computeIfAbsent(bannerType, k -> new LinkedHashSet<>()).add(objectName);
    }
    if ("policy".equals(bannerType) && Control.getBool("policy.ready", true))
      later(0, () -> send(objectName, "onPolicyHandler", Json.object("event", "ready", "type", "base")));
    return true;
  }

  public static boolean removeAdListener(String objectName, String bannerType) {
    record("removeAdListener", objectName, bannerType);
    synchronized (Event.class) {
      Set<String> objects = listeners.get(bannerType);
      return objects != null && objects.remove(objectName);
    }
  }

  public static boolean setInterstitialListener(String objectName) {
    record("setInterstitialListener", objectName);
    boolean ready;
    synchronized (Event.class) {
      interstitialListener = objectName;
      ready = interstitialReady;
    }
    if (ready) later(0, () -> send(objectName, "onInterstitialLoaded", ""));
    return true;
  }

  public static void removeInterstitialListener() {
    record("removeInterstitialListener");
    synchronized (Event.class) {
      interstitialListener = null;
    }
  }

  // Banner ----------------------------------------------------------------------------------------

  public static void setBannerVisible(boolean visible) { record("setBannerVisible", visible); }

  public static int getBannerWidth() {
    record("getBannerWidth");
    return Control.getInt("banner.width", 320);
  }

  public static int getBannerHeight() {
    record("getBannerHeight");
    return Control.getInt("banner.height", 50);
  }

  // Interstitial ----------------------------------------------------------------------------------

  public static synchronized boolean isInterstitialReady() {
    record("isInterstitialReady");
    return interstitialReady;
  }

  public static boolean isCommercialInterstitialReady() {
    record("isCommercialInterstitialReady");
    return Control.getBool("commercial.ready", false);
  }

  public static synchronized boolean setInterstitialDelay(int seconds) {
    record("setInterstitialDelay", seconds);
    if (seconds < 0) return false;
    interstitialDelay = seconds;
    return true;
  }

  public static synchronized int getCurrentInterstitialDelay() {
    record("getCurrentInterstitialDelay");
    return interstitialDelay;
  }

  public static synchronized int timeAfterInterstitial() {
    record("timeAfterInterstitial");
    return secondsSinceInterstitial();
  }

  private static int secondsSinceInterstitial() {
    return (int) ((System.currentTimeMillis() - lastInterstitialAt) / 1000);
  }

  public static void showInterstitial() {
    record("showInterstitial");
    showInterstitialNow();
  }

  private static void showInterstitialNow() {
    synchronized (Event.class) {
      if (!interstitialReady) return;
      interstitialReady = false;
      lastInterstitialAt = System.currentTimeMillis();
    }
    adEvent("interstitial", "imp", null);
    later(Control.getInt("interstitial.closeDelayMs", 1500), () -> {
      adEvent("interstitial", "closed", null);
      loadInterstitial();
    });
  }

  // Rewarded video --------------------------------------------------------------------------------

  public static synchronized boolean isRewardedVideoReady() {
    record("isRewardedVideoReady");
    return videoReady;
  }

  public static void showRewardedVideo() {
    record("showRewardedVideo");
    synchronized (Event.class) {
      if (!videoReady) return;
      videoReady = false;
    }
    adEvent("rewardedVideo", "imp", null);
    later(Control.getInt("video.durationMs", 2000), () -> {
      adEvent("rewardedVideo", "success", "{\"reward\":" + Control.getInt("video.reward", 10) + "}");
      adEvent("rewardedVideo", "closed", null);
      loadVideo();
    });
  }

  // Policy ----------------------------------------------------------------------------------------

  public static String getPrivacyUrl() {
    record("getPrivacyUrl");
    return Control.get("policy.privacyUrl", "");
  }

  public static String getEulaUrl() {
    record("getEulaUrl");
    return Control.get("policy.eulaUrl", "");
  }

  public static String getTosUrl() {
    record("getTosUrl");
    return Control.get("policy.tosUrl", "");
  }

  public static String getRegisterText() {
    record("getRegisterText");
    return Control.get("policy.registerText", "");
  }

  public static boolean isPolicyReady() {
    record("isPolicyReady");
    return Control.getBool("policy.ready", true);
  }

  public static void showPolicyContent() {
    record("showPolicyContent");
    later(0, () -> tell("policy", "onPolicyHandler", Json.object("event", "shown", "type", "base")));
  }

  public static void showRegisterPolicyContent() {
    record("showRegisterPolicyContent");
    later(0, () -> tell("policy", "onPolicyHandler", Json.object("event", "shown", "type", "register")));
  }

  // Sharing ---------------------------------------------------------------------------------------

  public static String getSocialNetworks() {
    record("getSocialNetworks");
    return Control.get("social.networks", "");
  }

  public static void share(String networkName, HashMap<?, ?> parameters) {
    record("share", networkName, parameters);
    boolean known = Control.get("social.networks", "").contains(Json.quote(networkName));
    String answer = known
        ? Json.object("network", networkName, "result", "complete")
        : Json.object("network", networkName, "result", "error", "errorText", "unknown network");
    later(0, () -> tell("sharing", "onShareHandler", answer));
  }

  // Internet --------------------------------------------------------------------------------------

  public static void checkInternetAccess(String url) {
    record("checkInternetAccess", url);
    checks.execute(() -> answerInternet(url));
  }

  public static void startInternetChecking(String url, int timeInterval) {
    record("startInternetChecking", url, timeInterval);
    synchronized (Event.class) {
      if (repeatedCheck != null) repeatedCheck.cancel(false);
      repeatedCheck = checks.scheduleWithFixedDelay(() -> answerInternet(url), 0, Math.max(1, timeInterval),
          TimeUnit.SECONDS);
    }
  }

  public static void stopInternetChecking() {
    record("stopInternetChecking");
    synchronized (Event.class) {
      if (repeatedCheck != null) repeatedCheck.cancel(false);
      repeatedCheck = null;
    }
  }

  private static void answerInternet(String url) {
    tell("internet", "onInternetConnection", reachable(url) ? "true" : "false");
  }

  /** A connection to the address's host and port within internet.timeoutMs; no bytes are sent. */
  static boolean reachable(String url) {
    String address = url == null || url.isEmpty() ? Control.get("internet.address", "") : url;
    try {
      URI uri = new URI(address);
      String host = uri.getHost();
      if (host == null) return false;
      int port = uri.getPort();
      if (port < 0) port = "http".equalsIgnoreCase(uri.getScheme()) ? 80 : 443;
      try (Socket socket = new Socket()) {
        socket.connect(new InetSocketAddress(host, port), Control.getInt("internet.timeoutMs", 1500));
        return true;
      }
    } catch (Exception e) {
      return false;
    }
  }
}
