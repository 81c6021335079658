/*
 * Answers Java-style calls with C++ functions kept in an in-process registry. AndroidRuntime fills
 * the registry by class name; AndroidJavaClass and AndroidJavaObject look members up there, copy
 * the function out under the lock and run it after release. Failures surface as
 * AndroidJavaException carrying a Java exception class name. A class has to be defined before it
 * is constructed or called, and a reset empties the registry for all users at once.
 */
#include "engine/android/AndroidJava.hpp"

#include <map>
#include <mutex>

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace engine {

namespace detail {

// Everything but the name may change after creation and is read and written under the registry's
// mutex. Ownership is shared between the registry and the instances.
struct JavaClassDef {
    std::string name;
    std::map<std::string, JavaStaticMethod> statics;
    std::map<std::string, JavaMethod> methods;
    JavaMethod constructor;
    std::map<std::string, JavaValue> staticFields;
};

// Field values have their own mutex, so access to one object's fields does not hold up the
// registry. Fields are not declared by the class: one exists from its first SetValue on.
struct JavaInstance {
    std::shared_ptr<JavaClassDef> cls;
    std::mutex mutex;
    std::map<std::string, JavaValue> fields;
};

void ThrowWrongType(const char* expected) {
    throw AndroidJavaException("java.lang.ClassCastException", std::string("the Java value is not a ") + expected);
}

}  // namespace detail

namespace {

using detail::JavaClassDef;
using detail::JavaInstance;

// Calls arrive from the main thread and from proxies' threads, hence the lock; it is never held
// while a registered method runs, so methods may call back into the bridge.
class Registry final {
public:
    // Runs on the first use of the registry, which is when the reset hook is added.
    Registry() {
        ResetRegistry::Add("AndroidRuntime", [] { AndroidRuntime::Reset(); });
    }

    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaClassDef>> classes;

    std::shared_ptr<JavaClassDef> Find(const std::string& name) {
        std::lock_guard lock(mutex);
        auto it = classes.find(name);
        return it == classes.end() ? nullptr : it->second;
    }
    // Finds or creates, so defining a class again keeps its members. The lock is released on
    // return; callers that then write to the record must take it again, and must not hold it when
    // calling, as std::mutex is not recursive.
    std::shared_ptr<JavaClassDef> Define(const std::string& name) {
        std::lock_guard lock(mutex);
        auto& c = classes[name];
        if (!c) {
            c = std::make_shared<JavaClassDef>();
            c->name = name;
        }
        return c;
    }
};

Registry& R() {
    static Registry r;
    return r;
}

std::shared_ptr<JavaClassDef> RequireClass(const std::string& name) {
    auto c = R().Find(name);
    if (!c) throw AndroidJavaException("java.lang.ClassNotFoundException", name);
    return c;
}

// Exceptions of a registered method reach the caller as Java exceptions.
template <class F>
JavaValue Guarded(F&& call) {
    // Bridge exceptions pass through unchanged and keep their Java class name, also across nested
    // calls. Other standard exceptions become RuntimeException with their message; anything not
    // derived from std::exception leaves untranslated.
    try {
        return call();
    } catch (const AndroidJavaException&) {
        throw;
    } catch (const std::exception& e) {
        throw AndroidJavaException("java.lang.RuntimeException", e.what());
    }
}

void RequireInstance(const AndroidJavaObject& o, const std::string& member) {
    if (o.IsNull()) throw AndroidJavaException("java.lang.NullPointerException", "calling " + member + " on null");
}

}  // namespace

// ---- objects ----

const std::string& AndroidJavaObject::ClassName() const {
    // The method returns a reference, so a null object needs an empty string that outlives the
    // call.
    static const std::string none;
    return m_Instance ? m_Instance->cls->name : none;
}

void AndroidJavaObject::Construct(const std::string& className, JavaArgs args) {
    auto cls = RequireClass(className);
    auto instance = std::make_shared<JavaInstance>();
    JavaMethod ctor;
    {
        std::lock_guard lock(R().mutex);
        instance->cls = cls;
        ctor = cls->constructor;
    }
    // Set before the constructor runs, since that function receives this object and may already
    // use its fields.
    m_Instance = instance;
    if (ctor) Guarded([&] { return ctor(*this, args); });
}

JavaValue AndroidJavaObject::CallValue(const std::string& method, JavaArgs args) const {
    RequireInstance(*this, method);
    JavaMethod fn;
    {
        // Only the lookup is locked. The copy stays callable even if another thread redefines the
        // method or resets the registry meanwhile.
        std::lock_guard lock(R().mutex);
        auto it = m_Instance->cls->methods.find(method);
        if (it != m_Instance->cls->methods.end()) fn = it->second;
    }
    // An unknown name and a registered but empty function both end here.
    if (!fn) throw AndroidJavaException("java.lang.NoSuchMethodError", ClassName() + "." + method);
    return Guarded([&] { return fn(*this, args); });
}

JavaValue AndroidJavaObject::GetValue(const std::string& field) const {
    RequireInstance(*this, field);
    std::lock_guard lock(m_Instance->mutex);
    auto it = m_Instance->fields.find(field);
    if (it == m_Instance->fields.end())
        throw AndroidJavaException("java.lang.NoSuchFieldError", ClassName() + "." + field);
    return it->second;
}

// Const because only the shared instance changes, not this handle; every AndroidJavaObject on the
// same instance sees the new value.
void AndroidJavaObject::SetValue(const std::string& field, JavaValue value) const {
    RequireInstance(*this, field);
    std::lock_guard lock(m_Instance->mutex);
    m_Instance->fields[field] = std::move(value);
}

// ---- classes ----

JavaValue AndroidJavaClass::CallStaticValue(const std::string& method, JavaArgs args) const {
    // The class is looked up by name on each call, so a handle made before a reset works again
    // once the class is redefined.
    auto cls = RequireClass(m_Name);
    JavaStaticMethod fn;
    {
        std::lock_guard lock(R().mutex);
        auto it = cls->statics.find(method);
        if (it != cls->statics.end()) fn = it->second;
    }
    if (!fn) throw AndroidJavaException("java.lang.NoSuchMethodError", m_Name + "." + method);
    return Guarded([&] { return fn(args); });
}

JavaValue AndroidJavaClass::GetStaticValue(const std::string& field) const {
    auto cls = RequireClass(m_Name);
    std::lock_guard lock(R().mutex);
    auto it = cls->staticFields.find(field);
    if (it == cls->staticFields.end()) throw AndroidJavaException("java.lang.NoSuchFieldError", m_Name + "." + field);
    return it->second;
}

void AndroidJavaClass::SetStaticValue(const std::string& field, JavaValue value) const {
    auto cls = RequireClass(m_Name);
    std::lock_guard lock(R().mutex);
    cls->staticFields[field] = std::move(value);
}

// ---- proxies ----

JavaValue AndroidJavaProxy::Invoke(const std::string& method, const JavaArgs&) {
    throw AndroidJavaException("java.lang.NoSuchMethodError", m_Interface + "." + method);
}

JavaValue AndroidJavaRunnable::Invoke(const std::string& method, const JavaArgs& args) {
    // Any method but run falls to the base, which throws NoSuchMethodError. Arguments to run are
    // ignored, and an empty action does nothing.
    if (method != "run") return AndroidJavaProxy::Invoke(method, args);
    if (m_Action) m_Action();
    return {};
}

// ---- registry ----

void AndroidRuntime::DefineClass(const std::string& className) { R().Define(className); }

void AndroidRuntime::DefineStaticMethod(const std::string& className, const std::string& method, JavaStaticMethod fn) {
    // Define comes before the lock because it takes the same mutex itself; the other order would
    // deadlock. It also creates a class not yet known.
    auto c = R().Define(className);
    std::lock_guard lock(R().mutex);
    c->statics[method] = std::move(fn);
}

void AndroidRuntime::DefineMethod(const std::string& className, const std::string& method, JavaMethod fn) {
    auto c = R().Define(className);
    std::lock_guard lock(R().mutex);
    c->methods[method] = std::move(fn);
}

void AndroidRuntime::DefineConstructor(const std::string& className, JavaMethod fn) {
    auto c = R().Define(className);
    std::lock_guard lock(R().mutex);
    c->constructor = std::move(fn);
}

// Creates the class if needed, unlike AndroidJavaClass::SetStaticValue, which throws
// ClassNotFoundException for an unknown one.
void AndroidRuntime::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
    auto c = R().Define(className);
    std::lock_guard lock(R().mutex);
    c->staticFields[field] = std::move(value);
}

// Makes an instance without running the registered constructor, so its fields start empty.
AndroidJavaObject AndroidRuntime::NewObject(const std::string& className) {
    auto instance = std::make_shared<JavaInstance>();
    instance->cls = RequireClass(className);
    return AndroidJavaObject(std::move(instance));
}

void AndroidRuntime::SetCurrentActivity(const AndroidJavaObject& activity) {
    SetStaticField(AndroidJavaClass::PLAYER_CLASS, "currentActivity", activity.Instance());
}

AndroidJavaObject AndroidRuntime::CurrentActivity() {
    return AndroidJavaClass(AndroidJavaClass::PLAYER_CLASS).GetStatic<AndroidJavaObject>("currentActivity");
}

void AndroidRuntime::Reset() {
    std::lock_guard lock(R().mutex);
    // Drops the registry's share only. Existing objects hold their class record and can still call
    // its methods, while lookups by name fail until the class is defined again.
    R().classes.clear();
}

}  // namespace engine
