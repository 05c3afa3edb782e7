package isopaint.jni;

/**
 * The way back into the game: a Java library sends a message to a scene object by its name.
 * The game registers the native method when it starts the VM; the call only queues the message,
 * which the game delivers on its main thread between frames. Any Java thread may call it.
 */
public final class Messages {
  private Messages() {}

  public static native void send(String objectName, String handler, String text);
}
