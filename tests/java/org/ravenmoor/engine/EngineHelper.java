package org.ravenmoor.engine;

/** The engine's own helper: device facts, and the way back into the engine's notification centre. */
public final class EngineHelper {
    private EngineHelper() {}

    public static String getDeviceModel() {
        return "Test Handset";
    }

    public static String getOSVersion() {
        return "14";
    }

    public static native void nativePostNotification(String name, String json);
}
