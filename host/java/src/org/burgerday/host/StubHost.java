// The host of a build without adverts or services: every call does nothing, every
// question is answered no, and nothing ever calls back. The game stays playable.
package org.burgerday.host;

public class StubHost implements HostDelegate {
    @Override
    public void call(String method, String signature, Object[] arguments) {}

    @Override
    public boolean ask(String method, String signature) {
        return false;
    }

    @Override
    public String askText(String method, String signature) {
        return "";
    }
}
