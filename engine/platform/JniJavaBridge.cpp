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
    ~LocalRef()
    {
        if (m_object)
            m_env->DeleteLocalRef(m_object);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_object; }

private:
    JNIEnv* m_env = nullptr;
    jobject m_object = nullptr;
};

class JniJavaBridge final : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : m_vm(vm) {}

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const std::vector<Value>& arguments) override
    {
        JNIEnv* env = attachedEnv();
        if (!env)
            return std::nullopt;
        const size_t close = signature.find(')');
        if (signature.empty() || signature.front() != '(' || close == std::string::npos ||
            close + 1 >= signature.size())
            return std::nullopt;
        const LocalRef type(env, env->FindClass(classPath.c_str()));
        if (!type.get()) {
            env->ExceptionClear();
            return std::nullopt;
        }
        const auto cls = static_cast<jclass>(type.get());
        const jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
        if (!id) {
            env->ExceptionClear();
            return std::nullopt;
        }

        std::vector<jvalue> values(arguments.size());
        std::vector<std::unique_ptr<LocalRef>> strings;
        for (size_t i = 0; i < arguments.size(); ++i) {
            const Value& argument = arguments[i];
            if (const int* number = std::get_if<int>(&argument)) {
                values[i].i = *number;
            } else if (const float* real = std::get_if<float>(&argument)) {
                values[i].f = *real;
            } else if (const bool* flag = std::get_if<bool>(&argument)) {
                values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
            } else if (const std::string* text = std::get_if<std::string>(&argument)) {
                strings.push_back(std::make_unique<LocalRef>(env, env->NewStringUTF(text->c_str())));
                values[i].l = strings.back()->get();
            }
        }

        std::optional<Value> result;
        switch (signature[close + 1]) {
        case 'V':
            env->CallStaticVoidMethodA(cls, id, values.data());
            result = Value();
            break;
        case 'Z':
            result = Value(env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE);
            break;
        case 'I':
            result = Value(static_cast<int>(env->CallStaticIntMethodA(cls, id, values.data())));
            break;
        case 'F':
            result = Value(static_cast<float>(env->CallStaticFloatMethodA(cls, id, values.data())));
            break;
        default: {
            const LocalRef answer(env, env->CallStaticObjectMethodA(cls, id, values.data()));
            std::string text;
            if (answer.get()) {
                const auto string = static_cast<jstring>(answer.get());
                if (const char* chars = env->GetStringUTFChars(string, nullptr)) {
                    text = chars;
                    env->ReleaseStringUTFChars(string, chars);
                }
            }
            result = Value(std::move(text));
            break;
        }
        }
        // A Java exception left pending would break every later call on this thread.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            logWarning("Java method {}.{} threw", classPath, method);
        }
        return result;
    }

private:
    JNIEnv* attachedEnv()
    {
        JNIEnv* env = nullptr;
        const jint state = m_vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
        if (state == JNI_OK)
            return env;
        if (state == JNI_EDETACHED && m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
            return env;
        logError("this thread cannot reach the Java VM");
        return nullptr;
    }

    JavaVM* m_vm = nullptr;
};

} // namespace

std::unique_ptr<JavaBridge> createJniJavaBridge(JavaVM_* vm)
{
    return vm ? std::make_unique<JniJavaBridge>(vm) : nullptr;
}

} // namespace engine

#else

namespace engine {

std::unique_ptr<JavaBridge> createJniJavaBridge(JavaVM_*)
{
    return nullptr;
}

} // namespace engine

#endif
