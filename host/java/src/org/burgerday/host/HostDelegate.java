// What answers the game's calls on the host activity: adverts, videos, switches, paths.
package org.burgerday.host;

public interface HostDelegate {
    // A call without a result; arguments are Integer or String (possibly null).
    void call(String method, String signature, Object[] arguments);

    // A yes/no question.
    boolean ask(String method, String signature);

    // A text question; null is allowed.
    String askText(String method, String signature);
}
