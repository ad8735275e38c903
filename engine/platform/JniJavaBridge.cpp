/*
 * Reaches static methods and singletons of the Java side through JNI where jni.h is available;
 * elsewhere the factory answers null. A call gets the environment of its thread, finds the class
 * and the method id, converts the arguments and goes through callAs, which picks the JNI function
 * by the result code in the signature. A class or method that cannot be found gives a log line and
 * no value. Exceptions are cleared along the way and local references deleted, so that neither
 * disturbs later calls on the thread.
 */
#include "engine/platform/JniJavaBridge.h"

#if __has_include(<jni.h>)

#include "engine/base/Log.h"

#include <jni.h>

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

/// Deletes a local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : m_env(env), m_object(object) {}
    // On a thread attached from native code no return to Java frees local references, so without
    // this they would pile up until the thread detaches.
    ~LocalRef()
    {
        if (m_object)
            m_env->DeleteLocalRef(m_object);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_object; }

private:
    JNIEnv* m_env = nullptr;
    jobject m_object = nullptr;
};

/// Detaches the thread from the VM when the thread ends: a thread that ends attached stays a live thread of the VM,
/// which then never shuts down.
class ThreadDetacher {
public:
    ThreadDetacher() = default;
    ThreadDetacher(const ThreadDetacher&) = delete;
    ThreadDetacher& operator=(const ThreadDetacher&) = delete;
    ~ThreadDetacher()
    {
        // Null on a thread that this bridge did not attach, such as one that came from Java; such
        // a thread is not ours to detach.
        if (m_vm)
            m_vm->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { m_vm = vm; }

private:
    JavaVM* m_vm = nullptr;
};

// One for each thread, because DetachCurrentThread acts on the calling thread and so must run as
// that thread ends.
thread_local ThreadDetacher t_detacher;

/// The result code of a JNI signature ("V", "Z", "I", "F" or an object), or 0 when the signature is malformed.
char resultCode(const std::string& signature)
{
    const size_t close = signature.find(')');
    // "(I)Z" gives 'Z' and "()Ljava/lang/String;" gives 'L', while "(I)" has nothing after the
    // bracket and gives 0.
    if (signature.empty() || signature.front() != '(' || close == std::string::npos || close + 1 >= signature.size())
        return 0;
    return signature[close + 1];
}

/// The arguments as JNI values; the strings made for them live as long as this.
class Arguments {
public:
    // The C++ type of an argument decides which member of its slot is filled, so the signature
    // must name the same types in the same order. An empty value matches no branch and leaves its
    // slot zeroed.
    Arguments(JNIEnv* env, const std::vector<JavaBridge::Value>& arguments) : m_values(arguments.size())
    {
        for (size_t i = 0; i < arguments.size(); ++i) {
            const JavaBridge::Value& argument = arguments[i];
            if (const int* number = std::get_if<int>(&argument)) {
                m_values[i].i = *number;
            } else if (const float* real = std::get_if<float>(&argument)) {
                m_values[i].f = *real;
            } else if (const bool* flag = std::get_if<bool>(&argument)) {
                m_values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
            } else if (const std::string* text = std::get_if<std::string>(&argument)) {
                // NewStringUTF reads up to the first zero byte, so a text with one inside arrives
                // cut short.
                m_strings.push_back(std::make_unique<LocalRef>(env, env->NewStringUTF(text->c_str())));
                m_values[i].l = m_strings.back()->get();
            }
        }
    }
    const jvalue* data() const { return m_values.data(); }

private:
    std::vector<jvalue> m_values;
    // Held by pointer because a LocalRef can be neither copied nor moved when the vector grows.
    std::vector<std::unique_ptr<LocalRef>> m_strings;
};

/// The text of a Java string that the caller still owns.
std::string stringOf(JNIEnv* env, jobject object)
{
    std::string text;
    if (object) {
        // The cast is not checked at run time, so the object must be a java.lang.String. A null
        // object skips this and gives an empty text.
        const auto string = static_cast<jstring>(object);
        if (const char* chars = env->GetStringUTFChars(string, nullptr)) {
            // The characters are copied before the release, after which the pointer is no longer
            // valid.
            text = chars;
            env->ReleaseStringUTFChars(string, chars);
        }
    }
    return text;
}

class JniJavaBridge final : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : m_vm(vm) {}

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const std::vector<Value>& arguments) override
    {
        JNIEnv* env = attachedEnv();
        const char code = resultCode(signature);
        // A missing environment has already been logged; a malformed signature stops here, before
        // any lookup in Java.
        if (!env || !code)
            return std::nullopt;
        const LocalRef type(env, findClass(env, classPath));
        if (!type.get())
            return std::nullopt;
        const auto cls = static_cast<jclass>(type.get());
        const jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
        if (!id)
            return notFound(env, classPath, method, signature);
        // The temporary Arguments lives until the end of this full expression, so its Java strings
        // stay valid throughout the call.
        return callAs(env, code, kStaticCalls, cls, id, Arguments(env, arguments), classPath, method);
    }

    std::optional<Value> callOnSingleton(const std::string& classPath, const std::string& accessor,
                                         const std::string& method, const std::string& signature,
                                         const std::vector<Value>& arguments) override
    {
        JNIEnv* env = attachedEnv();
        const char code = resultCode(signature);
        if (!env || !code)
            return std::nullopt;
        const LocalRef type(env, findClass(env, classPath));
        if (!type.get())
            return std::nullopt;
        const auto cls = static_cast<jclass>(type.get());
        // The accessor must be declared to return the class itself: for the path "a/B" the
        // signature is "()La/B;".
        const std::string accessorSignature = "()L" + classPath + ";";
        const jmethodID accessorId = env->GetStaticMethodID(cls, accessor.c_str(), accessorSignature.c_str());
        if (!accessorId)
            return notFound(env, classPath, accessor, accessorSignature);
        const LocalRef instance(env, env->CallStaticObjectMethod(cls, accessorId));
        // The exception check comes first because an accessor that threw also answers null, and
        // its exception must be cleared before returning.
        if (clearException(env, classPath, accessor) || !instance.get())
            return std::nullopt;
        // The method is looked up on the named class, not on the runtime class of the instance;
        // the call itself is still virtual.
        const jmethodID id = env->GetMethodID(cls, method.c_str(), signature.c_str());
        if (!id)
            return notFound(env, classPath, method, signature);
        return callAs(env, code, kInstanceCalls, instance.get(), id, Arguments(env, arguments), classPath, method);
    }

private:
    /// The JNI calls of one kind of receiver, a class for static methods or an object, by result type.
    template <class Receiver>
    struct Calls {
        // These are the JNI variants that take an array of jvalue, which suits an argument count
        // known only at run time.
        void (JNIEnv::*callVoid)(Receiver, jmethodID, const jvalue*);
        jboolean (JNIEnv::*callBoolean)(Receiver, jmethodID, const jvalue*);
        jint (JNIEnv::*callInt)(Receiver, jmethodID, const jvalue*);
        jfloat (JNIEnv::*callFloat)(Receiver, jmethodID, const jvalue*);
        jobject (JNIEnv::*callObject)(Receiver, jmethodID, const jvalue*);
    };
    static constexpr Calls<jclass> kStaticCalls{&JNIEnv::CallStaticVoidMethodA, &JNIEnv::CallStaticBooleanMethodA,
                                                &JNIEnv::CallStaticIntMethodA, &JNIEnv::CallStaticFloatMethodA,
                                                &JNIEnv::CallStaticObjectMethodA};
    static constexpr Calls<jobject> kInstanceCalls{&JNIEnv::CallVoidMethodA, &JNIEnv::CallBooleanMethodA,
                                                   &JNIEnv::CallIntMethodA, &JNIEnv::CallFloatMethodA,
                                                   &JNIEnv::CallObjectMethodA};

    /// Calls the method with the call of its result code and reads the answer.
    template <class Receiver>
    static Value callAs(JNIEnv* env, char code, const Calls<Receiver>& calls, Receiver receiver, jmethodID id,
                        const Arguments& values, const std::string& classPath, const std::string& method)
    {
        // A void method leaves this empty value as its answer, which still differs from the empty
        // optional of a method that was not found.
        Value result;
        switch (code) {
        case 'V':
            (env->*calls.callVoid)(receiver, id, values.data());
            break;
        case 'Z':
            result = Value((env->*calls.callBoolean)(receiver, id, values.data()) == JNI_TRUE);
            break;
        case 'I':
            // The cast makes the variant hold an int whichever integer type the platform uses for
            // jint.
            result = Value(static_cast<int>((env->*calls.callInt)(receiver, id, values.data())));
            break;
        case 'F':
            result = Value(static_cast<float>((env->*calls.callFloat)(receiver, id, values.data())));
            break;
        // Any other code is called as a method that returns an object and read as a string, so the
        // signature's result must be one of the types that the bridge supports.
        default: {
            const LocalRef answer(env, (env->*calls.callObject)(receiver, id, values.data()));
            // A method that threw answers no object: its result is not read.
            result = Value(clearException(env, classPath, method) ? std::string() : stringOf(env, answer.get()));
            break;
        }
        }
        // Covers the void and primitive results, and whatever reading the string may have left
        // pending. An exception cleared in the object case is not logged again.
        clearException(env, classPath, method);
        return result;
    }

    static jobject findClass(JNIEnv* env, const std::string& classPath)
    {
        jobject type = env->FindClass(classPath.c_str());
        if (!type) {
            // A failed FindClass leaves an exception pending as well as answering null, and it
            // must be gone before the next JNI lookup.
            env->ExceptionClear();
            logWarning("Java class {} not found", classPath);
        }
        return type;
    }

    /// A method that the class does not have: the log says so, and the call does nothing.
    static std::nullopt_t notFound(JNIEnv* env, const std::string& classPath, const std::string& method,
                                   const std::string& signature)
    {
        // A failed method lookup throws NoSuchMethodError, which is cleared here in the same way.
        env->ExceptionClear();
        logWarning("Java method {}.{}{} not found", classPath, method, signature);
        return std::nullopt;
    }

    /// A Java exception left pending would break every later call on this thread.
    /// Whether the call threw.
    static bool clearException(JNIEnv* env, const std::string& classPath, const std::string& method)
    {
        if (!env->ExceptionCheck())
            return false;
        env->ExceptionClear();
        logWarning("Java method {}.{} threw", classPath, method);
        return true;
    }

    JNIEnv* attachedEnv()
    {
        JNIEnv* env = nullptr;
        // A JNIEnv belongs to one thread, so it is asked for on each call and not stored. A thread
        // that is already attached returns at once, without being marked for detaching.
        const jint state = m_vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
        if (state == JNI_OK)
            return env;
        if (state == JNI_EDETACHED && m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
            // Marks the thread for detaching when it ends. Its later calls find it attached
            // through GetEnv, so it is not attached again for each call.
            t_detacher.attachedTo(m_vm);
            return env;
        }
        logError("this thread cannot reach the Java VM");
        return nullptr;
    }

    // Unlike a JNIEnv, the VM pointer may be used from any thread.
    JavaVM* m_vm = nullptr;
};

} // namespace

std::unique_ptr<JavaBridge> createJniJavaBridge(JavaVM_* vm)
{
    // JavaBridge::set takes the null given for a null VM as a request for the bridge that finds
    // nothing.
    return vm ? std::make_unique<JniJavaBridge>(vm) : nullptr;
}

} // namespace engine

#else

namespace engine {

// Lets callers build and link without JNI; the null can go to JavaBridge::set just the same.
std::unique_ptr<JavaBridge> createJniJavaBridge(JavaVM_*)
{
    return nullptr;
}

} // namespace engine

#endif
