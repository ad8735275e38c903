package org.ravenmoor.test;

import com.Brambleton.Ravenmoor.RVNotification;

/** The Java end of the library test: loads the library, keeps a log of what the native side called, and posts. */
public final class JavaPeer {
    private static final StringBuilder log = new StringBuilder();

    private JavaPeer() {}

    /** Loads the library the way the app does; the VM then runs its load hook. */
    public static void loadGame(String path) {
        System.load(path);
        record("loaded");
    }

    public static synchronized void record(String line) {
        log.append(line).append('\n');
    }

    /** The calls recorded so far, one a line, and a fresh log. */
    public static synchronized String takeLog() {
        String lines = log.toString();
        log.setLength(0);
        return lines;
    }

    /** Posts on the game's bus, as the app's Java part does. */
    public static void postToBus(String name, String argument) {
        if (argument.isEmpty()) {
            RVNotification.nativePostNotification(name);
        } else {
            RVNotification.nativePostNotificationArgs(name, argument);
        }
        record("posted " + name);
    }

    /** Whether a thread of that name is still among the VM's live threads. */
    public static boolean isThreadAlive(String name) {
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name) && thread.isAlive()) {
                return true;
            }
        }
        return false;
    }

    /** The name of the thread the call came on. */
    public static String threadName() {
        return Thread.currentThread().getName();
    }
}
