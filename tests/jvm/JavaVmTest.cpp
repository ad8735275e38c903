// The library in a Java VM: the VM loads it as the app does, Java calls its native methods, and its calls into Java
// reach the small Java classes of tests/java, each side checking what the other did.
#include <gtest/gtest.h>

#if !__has_include(<jni.h>)

TEST(JavaVmTest, NeedsAJdk)
{
    GTEST_SKIP() << "No JDK was found when this was configured: the library is not tried in a Java VM.";
}

#else

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "sdk/SDKManager.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/platform/JavaBridge.h"

#include <dlfcn.h>
#include <jni.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern "C" const char* __asan_default_options()
{
    // The VM handles its own faults (null checks, safepoints) and keeps memory for the life of the process.
    return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1";
}

namespace {

constexpr std::string_view kPeerClass = "org/ravenmoor/test/JavaPeer";
constexpr const char* kPeerClassName = "org/ravenmoor/test/JavaPeer";

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

/// The process's one VM, made on first use with the test classes on its class path; null when it cannot be made.
JavaVM* javaVm()
{
    static JavaVM* const vm = []() -> JavaVM* {
        void* jvm = dlopen(RV_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!jvm)
            return nullptr;
        auto create = reinterpret_cast<CreateJavaVm>(dlsym(jvm, "JNI_CreateJavaVM"));
        if (!create)
            return nullptr;
        std::string classPath = std::string("-Djava.class.path=") + RV_JAVA_CLASSES;
        // Without its performance file, which the VM would keep in /tmp whatever TMPDIR says and leave there, as
        // this process ends without ending the VM first.
        std::vector<JavaVMOption> options = {{classPath.data(), nullptr},
                                             {const_cast<char*>("-Xcheck:jni"), nullptr},
                                             {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        void* env = nullptr;
        return create(&made, &env, &args) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

std::string peerLog()
{
    return engine::java::callStatic<std::string>(std::string(kPeerClass), "takeLog").value_or("(no log)");
}

/// Records the posts of one name on the engine's notification centre and on the game's bus.
class Posts : public engine::Ref {
public:
    void watchCentre(const std::string& name)
    {
        engine::NotificationCenter::getInstance().addObserver(
            this, name, [this, name](engine::Ref* object) { m_seen.emplace_back(name, textOf(object)); });
    }
    void watchBus(const std::string& name)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, [this, name](engine::Ref* object) { m_seen.emplace_back(name, textOf(object)); }, name);
        m_busNames.push_back(name);
    }
    ~Posts() override
    {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        for (const std::string& name : m_busNames)
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, name);
    }
    const std::vector<std::pair<std::string, std::string>>& seen() const { return m_seen; }

private:
    static std::string textOf(engine::Ref* object)
    {
        const auto* text = dynamic_cast<engine::String*>(object);
        return text ? text->getString() : "(none)";
    }
    std::vector<std::pair<std::string, std::string>> m_seen;
    std::vector<std::string> m_busNames;
};

class JavaVmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string_view(RV_JVM_LIBRARY).empty() || !std::filesystem::exists(RV_JVM_LIBRARY))
            GTEST_SKIP() << "No JDK was found when this was configured: the library is not tried in a Java VM.";
        JavaVM* vm = javaVm();
        ASSERT_NE(vm, nullptr) << "the Java VM of " << RV_JVM_LIBRARY << " did not start";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6), JNI_OK);
    }

    /// Has Java load the library, as the app's activity does; the VM runs the library's load hook.
    void loadLibrary()
    {
        jclass peer = m_env->FindClass(kPeerClassName);
        ASSERT_NE(peer, nullptr) << "the test classes are not on the class path " << RV_JAVA_CLASSES;
        jmethodID load = m_env->GetStaticMethodID(peer, "loadGame", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = m_env->NewStringUTF(RV_GAME_LIBRARY);
        m_env->CallStaticVoidMethod(peer, load, path);
        ASSERT_FALSE(m_env->ExceptionCheck()) << "System.load failed";
        m_env->DeleteLocalRef(path);
        m_env->DeleteLocalRef(peer);
    }

    JNIEnv* m_env = nullptr;
};

TEST_F(JavaVmTest, TheVmKeepsNoPerformanceFile)
{
    // Where the VM keeps it, named after the process.
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const std::filesystem::path file =
        std::filesystem::path("/tmp") / (std::string("hsperfdata_") + user->pw_name) / std::to_string(getpid());
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(JavaVmTest, TheLoadHookConnectsTheLibraryToJava)
{
    // Until the VM loads the library, no call reaches Java.
    EXPECT_FALSE(engine::JavaBridge::get().callStatic(std::string(kPeerClass), "takeLog", "()Ljava/lang/String;", {}));
    loadLibrary();
    EXPECT_EQ(peerLog(), "loaded\n");
    EXPECT_EQ(RVDevice::getDeviceModelStr(), "Test Handset");
    EXPECT_EQ(RVDevice::getOperatingSystemVersion(), "Android14");
    // A method that Java lacks answers nothing and runs no Java code.
    EXPECT_FALSE(engine::java::callStatic<bool>(std::string(SDKManager::kSdkClass), "hasNoSuchMethod").has_value());
    EXPECT_EQ(peerLog(), "");
}

TEST_F(JavaVmTest, ThePlatformBridgeCallsJavaAndJavaAnswersOnTheCentre)
{
    loadLibrary();
    peerLog();
    Posts posts;
    posts.watchCentre(std::string(SDKManager::kLoginNotice));
    posts.watchCentre(std::string(SDKManager::kLogoutNotice));

    SDKManager* sdk = SDKManager::getInstance();
    EXPECT_EQ(sdk->getChannelName(), "Desktop");
    sdk->login(1);
    EXPECT_TRUE(sdk->hasSDKExit());
    sdk->createLocalPush(7, 30, "Wake up");
    sdk->deleteLocalPush(7);
    sdk->logout();
    EXPECT_EQ(peerLog(), "getPackageName\nlogin 1\nhasExitUI 1\nnotify 7 [] Wake up 30\ncancelNotification 7\n"
                         "logout 1\n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"RV_LOGIN", R"({"code":0,"id":"java-7","token":"tk","name":"Éowyn","sdkType":1})"},
        {"RV_LOGOUT", R"({"code":0})"},
    };
    EXPECT_EQ(posts.seen(), expected);
    SDKManager::destroyInstance();
}

TEST_F(JavaVmTest, AJavaExceptionIsClearedAndLaterCallsWork)
{
    loadLibrary();
    peerLog();
    QNPushSDK::setTag("");
    QNPushSDK::setTag("north");
    QNPushSDK::delTag("north");
    EXPECT_EQ(peerLog(), "setTag north\ndelTag north\n");
}

TEST_F(JavaVmTest, StaticAndSingletonMethodsAnswerEachResultType)
{
    loadLibrary();
    peerLog();
    using engine::java::callOnSingleton;
    using engine::java::callStatic;
    const std::string peer(kPeerClass);
    EXPECT_EQ(callStatic<int>(peer, "twiceStatic", 21), 42);
    EXPECT_EQ(callStatic<float>(peer, "halfStatic", 3.0F), 1.5F);
    EXPECT_EQ(callOnSingleton<int>(peer, "getInstance", "twice", 21), 42);
    EXPECT_EQ(callOnSingleton<bool>(peer, "getInstance", "isEven", 4), true);
    EXPECT_EQ(callOnSingleton<bool>(peer, "getInstance", "isEven", 5), false);
    EXPECT_EQ(callOnSingleton<float>(peer, "getInstance", "half", 3.0F), 1.5F);
    EXPECT_EQ(callOnSingleton<std::string>(peer, "getInstance", "greet", std::string("Ana")), "hello Ana");
    EXPECT_TRUE(callOnSingleton<void>(peer, "getInstance", "note", std::string("seen")));
    EXPECT_EQ(peerLog(), "note seen\n");
    // Neither a missing class, accessor nor method runs anything, and the log names each.
    std::vector<std::string> warnings;
    const engine::LogSink before = engine::setLogSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    EXPECT_FALSE(callOnSingleton<int>(peer, "noSuchAccessor", "twice", 1).has_value());
    EXPECT_FALSE(callOnSingleton<int>(peer, "getInstance", "noSuchMethod", 1).has_value());
    EXPECT_FALSE(callStatic<int>(peer, "noSuchStatic", 1).has_value());
    EXPECT_FALSE(callStatic<int>(std::string("no/such/Peer"), "twiceStatic", 1).has_value());
    engine::setLogSink(before);
    EXPECT_EQ(peerLog(), "");
    const std::vector<std::string> named = {"noSuchAccessor", "noSuchMethod", "noSuchStatic", "no/such/Peer"};
    ASSERT_EQ(warnings.size(), named.size());
    for (size_t i = 0; i < named.size(); ++i) {
        EXPECT_NE(warnings[i].find(named[i]), std::string::npos) << warnings[i];
        EXPECT_NE(warnings[i].find("not found"), std::string::npos) << warnings[i];
    }
}

TEST_F(JavaVmTest, JavaPostsOnTheBusAndTheEngineCentre)
{
    loadLibrary();
    peerLog();
    Posts posts;
    posts.watchBus("jvmPing");
    posts.watchBus("jvmText");
    posts.watchCentre("RV_PERMISSIONS_CHECKED");

    engine::java::callStatic<void>(std::string(kPeerClass), "postToBus", std::string("jvmPing"), std::string());
    engine::java::callStatic<void>(std::string(kPeerClass), "postToBus", std::string("jvmText"),
                                   std::string("Grüße, 世界"));
    // The permission check of the loading scene: Java answers on the engine's centre.
    engine::JavaBridge::get().callStatic(std::string(SDKManager::kActivityClass), "checkPermissions", "()V", {});

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"jvmPing", "(none)"},
        {"jvmText", "Grüße, 世界"},
        {"RV_PERMISSIONS_CHECKED", R"({"granted":true})"},
    };
    EXPECT_EQ(posts.seen(), expected);
    EXPECT_EQ(peerLog(), "posted jvmPing\nposted jvmText\ncheckPermissions\n");
}

TEST_F(JavaVmTest, AnotherThreadIsAttachedForItsCallsAndLetGoWhenItEnds)
{
    loadLibrary();
    std::string threadName;
    std::thread worker([&threadName] {
        threadName =
            engine::java::callStatic<std::string>(std::string(kPeerClass), "threadName").value_or(std::string());
    });
    worker.join();
    ASSERT_FALSE(threadName.empty());
    // A thread that ended attached would stay among the VM's live threads, and the VM could never shut down.
    EXPECT_FALSE(engine::java::callStatic<bool>(std::string(kPeerClass), "isThreadAlive", threadName).value_or(true))
        << threadName;
}

} // namespace

#endif
