// A host for scripted runs: its answers come from a small file and it calls back only
// when the script says so (through the launcher's fire). A file line is "QUESTION VALUE":
// a yes/no question of the host class with true or false, or a text question with its
// text (the rest of the line). Blank lines and lines starting with # are skipped.
package org.burgerday.host;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

public class ScriptHost implements HostDelegate {
    private final Map<String, Boolean> switches = new HashMap<>();
    private final Map<String, String> texts = new HashMap<>();

    // Every question answered no and "".
    public ScriptHost() {}

    // Reads the answers; a line that names no question of the host class, or gives a
    // yes/no question something other than true or false, is refused with its number.
    public static ScriptHost fromFile(String path) throws IOException {
        ScriptHost host = new ScriptHost();
        List<String> lines = Files.readAllLines(Paths.get(path), StandardCharsets.UTF_8);
        for (int i = 0; i < lines.size(); ++i) {
            String line = lines.get(i).trim();
            if (line.isEmpty() || line.startsWith("#")) {
                continue;
            }
            String[] words = line.split("\\s+", 2);
            String value = words.length > 1 ? words[1] : "";
            String where = path + ":" + (i + 1) + ": ";
            Class<?> kind = questionType(words[0]);
            if (kind == boolean.class) {
                if (!value.equals("true") && !value.equals("false")) {
                    throw new IOException(where + words[0] + " wants true or false, not " + value);
                }
                host.switches.put(words[0], value.equals("true"));
            } else if (kind == String.class) {
                host.texts.put(words[0], value);
            } else {
                throw new IOException(where + "the host has no question " + words[0]);
            }
        }
        return host;
    }

    // The result type of the host class's question of that name, or null.
    private static Class<?> questionType(String name) {
        for (Method method : BurgerDayActivity.class.getMethods()) {
            if (method.getName().equals(name) && Modifier.isStatic(method.getModifiers())
                    && method.getParameterCount() == 0
                    && (method.getReturnType() == boolean.class
                            || method.getReturnType() == String.class)) {
                return method.getReturnType();
            }
        }
        return null;
    }

    @Override
    public void call(String method, String signature, Object[] arguments) {}

    @Override
    public boolean ask(String method, String signature) {
        return switches.getOrDefault(method, false);
    }

    @Override
    public String askText(String method, String signature) {
        return texts.getOrDefault(method, "");
    }
}
