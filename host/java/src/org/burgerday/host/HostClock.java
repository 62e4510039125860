// The host's clock and its callback thread. Time is the game's: the launcher advances it
// once a frame, so a host answer "two seconds later" arrives after the same frames on
// every run and replays exactly. Callbacks run on the host's own Java thread, never on
// the caller's, as a phone's advert services answer; each advance waits for them.
package org.burgerday.host;

import java.util.ArrayList;
import java.util.List;
import java.util.PriorityQueue;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

public final class HostClock {
    private static final class Due implements Comparable<Due> {
        final long atMicros;
        final long order;
        final Runnable callback;

        Due(long atMicros, long order, Runnable callback) {
            this.atMicros = atMicros;
            this.order = order;
            this.callback = callback;
        }

        @Override
        public int compareTo(Due other) {
            if (atMicros != other.atMicros) {
                return Long.compare(atMicros, other.atMicros);
            }
            return Long.compare(order, other.order);
        }
    }

    private final ExecutorService thread = Executors.newSingleThreadExecutor(runnable -> {
        Thread made = new Thread(runnable, "host-callbacks");
        made.setDaemon(true);
        return made;
    });
    private final PriorityQueue<Due> pending = new PriorityQueue<>();
    private long nowMicros;
    private long nextOrder;

    // Runs `callback` on the host thread once the clock has moved `delayMicros` on.
    public synchronized void later(long delayMicros, Runnable callback) {
        pending.add(new Due(nowMicros + Math.max(0, delayMicros), nextOrder++, callback));
    }

    // Moves the clock on and runs what fell due, in order, on the host thread.
    public void advance(long micros) {
        List<Runnable> due = new ArrayList<>();
        synchronized (this) {
            nowMicros += Math.max(0, micros);
            while (!pending.isEmpty() && pending.peek().atMicros <= nowMicros) {
                due.add(pending.poll().callback);
            }
        }
        for (Runnable callback : due) {
            runOnHostThread(callback);
        }
    }

    // Runs `callback` on the host thread now and waits for it; what it throws is thrown here.
    public void runOnHostThread(Runnable callback) {
        Future<?> done = thread.submit(callback);
        try {
            done.get();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException failed) {
            Throwable cause = failed.getCause();
            if (cause instanceof RuntimeException) {
                throw (RuntimeException) cause;
            }
            throw new IllegalStateException(cause);
        }
    }

    // Forgets every answer still to come (the game they were for has stopped).
    public synchronized void clear() {
        pending.clear();
    }

    public synchronized int pendingCount() {
        return pending.size();
    }
}
