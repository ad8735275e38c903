package com.Brambleton.Ravenmoor;

/** The game's bus, reached from Java. */
public final class RVNotification {
    private RVNotification() {}

    public static native void nativePostNotification(String name);

    public static native void nativePostNotificationArgs(String name, String argument);
}
