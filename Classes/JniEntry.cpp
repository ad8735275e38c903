// The library's entry points for the app's Java part: the load hook, which installs the calls into Java, and the
// native methods through which Java posts notifications. Java calls the natives on the engine's thread.
#if __has_include(<jni.h>)

#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniJavaBridge.h"

#include <jni.h>

#include <string>

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::string textOf(JNIEnv* env, jstring text)
{
    std::string out;
    if (!text)
        return out;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        out = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JavaBridge::set(engine::createJniJavaBridge(vm));
    return kJniVersion;
}

/// The bus of the game: a name alone.
JNIEXPORT void JNICALL Java_com_Brambleton_Ravenmoor_RVNotification_nativePostNotification(JNIEnv* env, jclass,
                                                                                           jstring name)
{
    RVNotificationObserverManager::nativePostNotification(textOf(env, name));
}

/// The bus of the game: a name with a text.
JNIEXPORT void JNICALL Java_com_Brambleton_Ravenmoor_RVNotification_nativePostNotificationArgs(JNIEnv* env, jclass,
                                                                                               jstring name,
                                                                                               jstring argument)
{
    RVNotificationObserverManager::nativePostNotificationArgs(textOf(env, name), textOf(env, argument));
}

/// The engine's notification centre, where the platform's answers ("RV_LOGIN", "RV_PERMISSIONS_CHECKED", ...)
/// arrive with their JSON text.
JNIEXPORT void JNICALL Java_org_ravenmoor_engine_EngineHelper_nativePostNotification(JNIEnv* env, jclass, jstring name,
                                                                                     jstring json)
{
    engine::RefPtr<engine::String> object(engine::String::create(textOf(env, json)));
    engine::NotificationCenter::getInstance().postNotification(textOf(env, name), object.get());
}

} // extern "C"

#endif
