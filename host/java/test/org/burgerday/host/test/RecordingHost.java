// The test host: records every call of the game with its arguments, answers questions
// with scripted values, and fires the native callbacks on demand, also from many Java
// threads at once. Driven from C++ through its static methods.
package org.burgerday.host.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.burgerday.host.BurgerDayActivity;
import org.burgerday.host.HostDelegate;
import org.burgerday.host.NativeCallbacks;

public final class RecordingHost implements HostDelegate {
    private static final String NULL_ANSWER = "<null>";
    private static final RecordingHost INSTANCE = new RecordingHost();
    private final List<String> calls = new ArrayList<>();
    private final Map<String, String> answers = new HashMap<>();

    // Makes this the host of the activity class and forgets earlier calls and answers.
    public static void install() {
        synchronized (INSTANCE) {
            INSTANCE.calls.clear();
            INSTANCE.answers.clear();
        }
        BurgerDayActivity.setHost(INSTANCE);
    }

    public static void uninstall() {
        BurgerDayActivity.setHost(null);
    }

    // Scripts the answer to a question: "true"/"false" for Boolean ones, any text (or
    // "<null>" for a null string) for text ones. Unscripted questions answer false / "".
    public static void answer(String method, String value) {
        synchronized (INSTANCE) {
            INSTANCE.answers.put(method, value);
        }
    }

    // Every call since the last take, one per line: "name signature arg arg ...".
    public static String takeCalls() {
        synchronized (INSTANCE) {
            String text = String.join("\n", INSTANCE.calls);
            INSTANCE.calls.clear();
            return text;
        }
    }

    // Fires one native callback by name on the calling thread.
    public static void fire(String callback, int coins) {
        NativeCallbacks.fire(callback, coins);
    }

    // Fires a callback `each` times from each of `threads` new Java threads, all started
    // together, and waits for them.
    public static void fireFromThreads(String callback, int threads, int each)
            throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            Thread thread = new Thread(() -> {
                for (int i = 0; i < each; ++i) {
                    fire(callback, i);
                }
            }, "host-callback-" + t);
            started.add(thread);
        }
        for (Thread thread : started) {
            thread.start();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }

    private synchronized void record(String method, String signature, Object[] arguments) {
        StringBuilder line = new StringBuilder(method).append(' ').append(signature);
        for (Object argument : arguments) {
            line.append(' ').append(argument == null ? NULL_ANSWER : argument.toString());
        }
        calls.add(line.toString());
    }

    @Override
    public void call(String method, String signature, Object[] arguments) {
        record(method, signature, arguments);
    }

    @Override
    public boolean ask(String method, String signature) {
        record(method, signature, new Object[0]);
        synchronized (this) {
            return "true".equals(answers.get(method));
        }
    }

    @Override
    public String askText(String method, String signature) {
        record(method, signature, new Object[0]);
        synchronized (this) {
            String value = answers.getOrDefault(method, "");
            return NULL_ANSWER.equals(value) ? null : value;
        }
    }
}
