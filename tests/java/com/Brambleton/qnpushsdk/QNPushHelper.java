package com.Brambleton.qnpushsdk;

import org.ravenmoor.test.JavaPeer;

/** The push helper; an empty tag is refused with an exception, as a misbehaving service might. */
public final class QNPushHelper {
    private QNPushHelper() {}

    public static void setAccount(String account) {
        JavaPeer.record("setAccount " + account);
    }

    public static void setTag(String tag) {
        if (tag.isEmpty()) {
            throw new IllegalArgumentException("empty tag");
        }
        JavaPeer.record("setTag " + tag);
    }

    public static void delTag(String tag) {
        JavaPeer.record("delTag " + tag);
    }
}
