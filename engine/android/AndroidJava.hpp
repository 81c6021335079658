// Android runtime stand-in: Java classes and objects whose methods and fields the host or a test
// registers, proxies that implement Java interfaces, and the current activity.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class AndroidJavaObject;
class AndroidJavaProxy;

namespace detail {
struct JavaInstance;
struct JavaClassDef;
}  // namespace detail

// A Java value: null, a primitive, a string, an object or a proxy.
using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                               std::shared_ptr<detail::JavaInstance>, std::shared_ptr<AndroidJavaProxy>>;
using JavaArgs = std::vector<JavaValue>;

// What a failing Java call throws to its caller: a missing class, method or field, a wrong result
// type, or an exception the registered method raised.
class AndroidJavaException : public std::runtime_error {
public:
    AndroidJavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), m_JavaClass(std::move(javaClass)) {}
    const std::string& JavaClassName() const { return m_JavaClass; }

private:
    std::string m_JavaClass;
};

// A handle to a Java object; a default handle is Java's null. Copies refer to the same object.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    // Constructs an instance of a registered class through its constructor (if it has one).
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, A&&... args);

    bool IsNull() const { return !m_Instance; }
    explicit operator bool() const { return !IsNull(); }
    const std::string& ClassName() const;

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const;
    template <class R>
    R Get(const std::string& field) const;
    template <class T>
    void Set(const std::string& field, T&& value) const;

    JavaValue CallValue(const std::string& method, JavaArgs args) const;
    JavaValue GetValue(const std::string& field) const;
    void SetValue(const std::string& field, JavaValue value) const;
    const std::shared_ptr<detail::JavaInstance>& Instance() const { return m_Instance; }
    explicit AndroidJavaObject(std::shared_ptr<detail::JavaInstance> instance) : m_Instance(std::move(instance)) {}
    friend bool operator==(const AndroidJavaObject& a, const AndroidJavaObject& b) {
        return a.m_Instance == b.m_Instance;
    }

private:
    void Construct(const std::string& className, JavaArgs args);
    std::shared_ptr<detail::JavaInstance> m_Instance;
};

// A handle to a Java class for its static methods and fields.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : m_Name(std::move(className)) {}
    const std::string& ClassName() const { return m_Name; }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const;
    template <class R>
    R GetStatic(const std::string& field) const;
    template <class T>
    void SetStatic(const std::string& field, T&& value) const;

    JavaValue CallStaticValue(const std::string& method, JavaArgs args) const;
    JavaValue GetStaticValue(const std::string& field) const;
    void SetStaticValue(const std::string& field, JavaValue value) const;

    // The class our host's player registers; its static field "currentActivity" holds the activity.
    static constexpr const char* PLAYER_CLASS = "engine.android.HostPlayer";

private:
    std::string m_Name;
};

// Implements a Java interface in C++. The Java side calls Invoke on its own thread; an implementation
// that touches the game hands the call to the main thread itself (Engine::Post).
class AndroidJavaProxy {
public:
    explicit AndroidJavaProxy(std::string javaInterface) : m_Interface(std::move(javaInterface)) {}
    virtual ~AndroidJavaProxy() = default;
    const std::string& InterfaceName() const { return m_Interface; }
    // Unimplemented methods fail as a Java call to a missing method does.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

private:
    std::string m_Interface;
};

// A java.lang.Runnable that runs an action.
class AndroidJavaRunnable final : public AndroidJavaProxy {
public:
    explicit AndroidJavaRunnable(std::function<void()> action)
        : AndroidJavaProxy("java.lang.Runnable"), m_Action(std::move(action)) {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override;

private:
    std::function<void()> m_Action;
};

using JavaStaticMethod = std::function<JavaValue(const JavaArgs& args)>;
using JavaMethod = std::function<JavaValue(const AndroidJavaObject& self, const JavaArgs& args)>;

// The registry of the Java side, filled by the host or by tests. Registrations replace earlier ones of
// the same name. Engine::Reset clears it.
class AndroidRuntime {
public:
    static void DefineClass(const std::string& className);
    static void DefineStaticMethod(const std::string& className, const std::string& method, JavaStaticMethod fn);
    static void DefineMethod(const std::string& className, const std::string& method, JavaMethod fn);
    static void DefineConstructor(const std::string& className, JavaMethod fn);
    static void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
    // A new instance of a registered class without running its constructor (objects the Java side hands out).
    static AndroidJavaObject NewObject(const std::string& className);
    static void SetCurrentActivity(const AndroidJavaObject& activity);
    static AndroidJavaObject CurrentActivity();
    static void Reset();
};

// ---- value conversion ----

namespace detail {
template <class T>
JavaValue ToJava(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, JavaValue>) return v;
    else if constexpr (std::is_same_v<D, std::nullptr_t>) return std::monostate{};
    else if constexpr (std::is_same_v<D, bool>) return v;
    else if constexpr (std::is_same_v<D, int>) return v;
    else if constexpr (std::is_same_v<D, std::int64_t>) return v;
    else if constexpr (std::is_same_v<D, float>) return v;
    else if constexpr (std::is_same_v<D, double>) return v;
    else if constexpr (std::is_convertible_v<D, std::string>) return std::string(std::forward<T>(v));
    else if constexpr (std::is_same_v<D, AndroidJavaObject>) return v.Instance();
    else if constexpr (std::is_convertible_v<D, std::shared_ptr<AndroidJavaProxy>>)
        return std::shared_ptr<AndroidJavaProxy>(v);
    else static_assert(sizeof(D) == 0, "no Java type for this argument");
}

[[noreturn]] void ThrowWrongType(const char* expected);

template <class R>
R FromJava(const JavaValue& v) {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_same_v<R, JavaValue>) return v;
    else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
        if (std::holds_alternative<std::monostate>(v)) return {};
        if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v)) return AndroidJavaObject(*o);
        ThrowWrongType("object");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (std::holds_alternative<std::monostate>(v)) return {};
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        ThrowWrongType("string");
    } else if constexpr (std::is_same_v<R, std::shared_ptr<AndroidJavaProxy>>) {
        if (auto* p = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&v)) return *p;
        return nullptr;
    } else if constexpr (std::is_arithmetic_v<R>) {
        // Java widens primitives; a narrowing read is an error as in the real bridge.
        if (auto* x = std::get_if<R>(&v)) return *x;
        if constexpr (std::is_same_v<R, std::int64_t>) {
            if (auto* i = std::get_if<int>(&v)) return *i;
        }
        if constexpr (std::is_same_v<R, double>) {
            if (auto* f = std::get_if<float>(&v)) return *f;
            if (auto* i = std::get_if<int>(&v)) return *i;
        }
        if constexpr (std::is_same_v<R, float>) {
            if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
        }
        ThrowWrongType("primitive");
    } else {
        static_assert(sizeof(R) == 0, "no conversion from a Java value to this type");
    }
}
}  // namespace detail

template <class... A>
AndroidJavaObject::AndroidJavaObject(const std::string& className, A&&... args) {
    Construct(className, JavaArgs{detail::ToJava(std::forward<A>(args))...});
}

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, A&&... args) const {
    return detail::FromJava<R>(CallValue(method, JavaArgs{detail::ToJava(std::forward<A>(args))...}));
}

template <class R>
R AndroidJavaObject::Get(const std::string& field) const {
    return detail::FromJava<R>(GetValue(field));
}

template <class T>
void AndroidJavaObject::Set(const std::string& field, T&& value) const {
    SetValue(field, detail::ToJava(std::forward<T>(value)));
}

template <class R, class... A>
R AndroidJavaClass::CallStatic(const std::string& method, A&&... args) const {
    return detail::FromJava<R>(CallStaticValue(method, JavaArgs{detail::ToJava(std::forward<A>(args))...}));
}

template <class R>
R AndroidJavaClass::GetStatic(const std::string& field) const {
    return detail::FromJava<R>(GetStaticValue(field));
}

template <class T>
void AndroidJavaClass::SetStatic(const std::string& field, T&& value) const {
    SetStaticValue(field, detail::ToJava(std::forward<T>(value)));
}

}  // namespace engine
