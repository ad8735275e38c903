package com.Brambleton.Ravenmoor;

import org.ravenmoor.engine.EngineHelper;
import org.ravenmoor.test.JavaPeer;

/** The app's activity, as far as the library calls it. */
public final class RavenmoorActivity {
    private RavenmoorActivity() {}

    public static String getVersionName() {
        JavaPeer.record("getVersionName");
        return "2.4.1";
    }

    /** Every permission is granted; the answer goes back on the engine's notification centre. */
    public static void checkPermissions() {
        JavaPeer.record("checkPermissions");
        EngineHelper.nativePostNotification("RV_PERMISSIONS_CHECKED", "{\"granted\":true}");
    }
}
