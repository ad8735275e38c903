package org.ravenmoor.test;

import com.Brambleton.Ravenmoor.RVNotification;

/** The Java end of the library test: loads the library, keeps a log of what the native side called, and posts. */
public final class JavaPeer {
    private static final StringBuilder log = new StringBuilder();

    private static final JavaPeer instance = new JavaPeer();

    private JavaPeer() {}

    /** The peer as a singleton, for the calls of instance methods. */
    public static JavaPeer getInstance() {
        return instance;
    }

    public int twice(int value) {
        return 2 * value;
    }

    public boolean isEven(int value) {
        return value % 2 == 0;
    }

    public float half(float value) {
        return value / 2;
    }

    public String greet(String name) {
        return "hello " + name;
    }

    public void note(String line) {
        record("note " + line);
    }

    /** The same answers from static methods. */
    public static int twiceStatic(int value) {
        return instance.twice(value);
    }

    public static float halfStatic(float value) {
        return instance.half(value);
    }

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
