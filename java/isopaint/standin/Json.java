package isopaint.standin;

import java.util.Map;
import java.util.TreeMap;

/** The few JSON texts the stand-ins write: quoted strings, call records, small objects. */
public final class Json {
  private Json() {}

  public static String quote(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder(text.length() + 2).append('"');
    for (int i = 0; i < text.length(); ++i) {
      char c = text.charAt(i);
      switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
          if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
          else out.append(c);
      }
    }
    return out.append('"').toString();
  }

  /** A call argument: texts quoted, numbers and truth values bare, maps as objects sorted by key. */
  public static String value(Object value) {
    if (value == null) return "null";
    if (value instanceof String) return quote((String) value);
    if (value instanceof Integer || value instanceof Boolean) return value.toString();
    if (value instanceof Map) {
      // A HashMap has no order of its own; sorting makes the record repeatable.
      TreeMap<String, String> sorted = new TreeMap<>();
      for (Map.Entry<?, ?> e : ((Map<?, ?>) value).entrySet())
        sorted.put(String.valueOf(e.getKey()), String.valueOf(e.getValue()));
      StringBuilder out = new StringBuilder("{");
      for (Map.Entry<String, String> e : sorted.entrySet()) {
        if (out.length() > 1) out.append(',');
        out.append(quote(e.getKey())).append(':').append(quote(e.getValue()));
      }
      return out.append('}').toString();
    }
    return quote(value.toString());
  }

  /** {"k1":"v1","k2":"v2"} from alternating keys and texts (values already JSON when raw). */
  public static String object(String... keysAndValues) {
    StringBuilder out = new StringBuilder("{");
    for (int i = 0; i + 1 < keysAndValues.length; i += 2) {
      if (out.length() > 1) out.append(',');
      out.append(quote(keysAndValues[i])).append(':').append(quote(keysAndValues[i + 1]));
    }
    return out.append('}').toString();
  }
}
