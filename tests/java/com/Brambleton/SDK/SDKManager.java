package com.Brambleton.SDK;

import org.ravenmoor.engine.EngineHelper;
import org.ravenmoor.test.JavaPeer;

/** The platform services of the app's channel, answering as a signed-in platform account would. */
public final class SDKManager {
    private SDKManager() {}

    public static String getPackageName() {
        JavaPeer.record("getPackageName");
        return "com.brambleton.ravenmoor.desktop";
    }

    public static void login(int type) {
        JavaPeer.record("login " + type);
        EngineHelper.nativePostNotification("RV_LOGIN",
                "{\"code\":0,\"id\":\"java-7\",\"token\":\"tk\",\"name\":\"Éowyn\",\"sdkType\":" + type + "}");
    }

    public static void logout(int type) {
        JavaPeer.record("logout " + type);
        EngineHelper.nativePostNotification("RV_LOGOUT", "{\"code\":0}");
    }

    public static void purchase(int type, String productId, String price, String currency, String order) {
        JavaPeer.record("purchase " + type + " " + productId + " " + price + " " + currency + " " + order);
    }

    public static boolean hasExitUI(int type) {
        JavaPeer.record("hasExitUI " + type);
        return true;
    }

    public static void exitSDK(int type) {
        JavaPeer.record("exitSDK " + type);
    }

    public static void notify(int id, String title, String text, int delay) {
        JavaPeer.record("notify " + id + " [" + title + "] " + text + " " + delay);
    }

    public static void cancelNotification(int id) {
        JavaPeer.record("cancelNotification " + id);
    }
}
