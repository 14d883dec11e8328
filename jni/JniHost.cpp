/*
 * Keeps the process's JavaVM and a mutex-guarded map of global class references, and makes static
 * Java calls from whichever thread asks. attachJavaVM fills both; after that a call gets the
 * thread's env, then the class, then the method id, and only then runs. A lookup that fails clears
 * its Java exception and ends the call with false. detachJavaVM empties the state again, after
 * which currentEnv returns null and calls return false.
 */
#include "jni/JniHost.h"

#include <atomic>
#include <map>
#include <mutex>

namespace jnihost {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_classesMutex;
std::map<std::string, jclass> g_classes;  // global references

// Detaches a thread that currentEnv() attached, when the thread ends.
struct AttachedThread {
    // Set only on threads that currentEnv() attached itself; threads the JVM already knew keep
    // null here and are not detached.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// A host class: the cached global reference, or a local one that the caller
// deletes. Null, with no exception pending, when the class is missing.
struct HostClass {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    bool local = false;
    ~HostClass() {
        if (local && cls) env->DeleteLocalRef(cls);
    }
};

void findHostClass(JNIEnv* env, const char* path, HostClass& out) {
    out.env = env;
    {
        // The lock covers only the map lookup, so FindClass below runs without it.
        std::lock_guard<std::mutex> lock(g_classesMutex);
        auto it = g_classes.find(path);
        if (it != g_classes.end()) {
            out.cls = it->second;
            return;
        }
    }
    out.cls = env->FindClass(path);
    if (!out.cls) {
        env->ExceptionClear();
        return;
    }
    // Only a reference from FindClass is marked local; the destructor must not pass a cached
    // global one to DeleteLocalRef.
    out.local = true;
}

jmethodID findStaticMethod(JNIEnv* env, jclass cls, const char* method, const char* signature) {
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) env->ExceptionClear();
    return id;
}

}  // namespace

JavaVM* javaVM() { return g_vm.load(); }

void attachJavaVM(JavaVM* vm, JNIEnv* env) {
    g_vm.store(vm);
    if (!env) return;
    std::lock_guard<std::mutex> lock(g_classesMutex);
    // Looked up at load time because FindClass on a natively attached thread uses the system class
    // loader, which on Android does not see the app's classes. A class missing here is skipped,
    // and findHostClass tries it again on each call.
    for (const char* path : {kBridgeClass, kActivityClass, kActivityBaseClass}) {
        jclass local = env->FindClass(path);
        if (!local) {
            env->ExceptionClear();
            continue;
        }
        // A local reference is valid only on this thread and until the native call returns, so the
        // map needs a global one.
        g_classes[path] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
}

void detachJavaVM(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(g_classesMutex);
    if (env) {
        for (auto& [path, cls] : g_classes) env->DeleteGlobalRef(cls);
    }
    g_classes.clear();
    g_vm.store(nullptr);
}

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Arms the thread-exit detach; later calls on this thread get JNI_OK from GetEnv and do
        // not attach again.
        t_attached.vm = vm;
        return env;
    }
    return nullptr;
}

namespace {

// The current env, the host class and its static method; false when any of
// them is missing.
bool findStaticCall(const char* classPath, const char* method, const char* signature,
                    HostClass& host, jmethodID& id) {
    JNIEnv* env = currentEnv();
    if (!env) return false;
    findHostClass(env, classPath, host);
    if (!host.cls) return false;
    id = findStaticMethod(env, host.cls, method, signature);
    return id != nullptr;
}

}  // namespace

bool callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const char* text) {
    HostClass host;
    jmethodID id = nullptr;
    if (!findStaticCall(classPath, method, signature, host, id)) return false;
    JNIEnv* env = host.env;
    if (!text) {
        env->CallStaticVoidMethod(host.cls, id);
    } else {
        jstring arg = env->NewStringUTF(text);
        if (!arg) {
            // A pending exception must be cleared before further ordinary JNI calls.
            env->ExceptionClear();
            return false;
        }
        env->CallStaticVoidMethod(host.cls, id, arg);
        env->DeleteLocalRef(arg);
    }
    // The host's exceptions stay on the host's side.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return true;
}

bool callStaticObject(const char* classPath, const char* method, const char* signature) {
    HostClass host;
    jmethodID id = nullptr;
    if (!findStaticCall(classPath, method, signature, host, id)) return false;
    JNIEnv* env = host.env;
    jobject result = env->CallStaticObjectMethod(host.cls, id);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (result) env->DeleteLocalRef(result);
    // True means the method was called, even if it threw or returned null.
    return true;
}

}  // namespace jnihost
