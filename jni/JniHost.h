// The library's side of the host's JVM: the JavaVM (stored by JNI_OnLoad),
// the JNIEnv of the calling thread, and static calls into the host classes,
// whose global references are taken on the thread that loads the library.
#pragma once

#include <jni.h>

#include <string>

namespace jnihost {

inline constexpr const char* kBridgeClass = "org/hairsalon/game/AndroidJNI";
inline constexpr const char* kActivityClass = "org/hairsalon/game/SalonActivity";
inline constexpr const char* kActivityBaseClass = "org/hairsalon/game/GameActivityBase";

// Null when the library was not loaded by a JVM.
JavaVM* javaVM();
// Stores the JVM and caches the host classes that env can find.
void attachJavaVM(JavaVM* vm, JNIEnv* env);
// Forgets the JVM and the cached classes (at unload).
void detachJavaVM(JNIEnv* env);

// The current thread's env, attaching the thread when needed; null without a JVM.
JNIEnv* currentEnv();

// A static void method of a host class, with one string argument unless text
// is null. A class or method that cannot be found: no call, no pending
// exception, false.
bool callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const char* text);
// A static method returning an object, which is dropped; false as above.
bool callStaticObject(const char* classPath, const char* method, const char* signature);

}  // namespace jnihost
