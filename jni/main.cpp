#include "jni/NativeEntry.h"

#include <memory>

#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "jni/JniHost.h"
#include "jni/JniHostServices.h"

extern "C" void native_app_init(JNIEnv*) {
    engine::androidLog(engine::LogPriority::Debug, "main", "native_app_init");
    // Where the game's requests of its host go, for the whole run: the host
    // classes when a JVM loaded the library, else the services the host set.
    if (jnihost::javaVM()) engine::setHostServices(std::make_unique<jnihost::JniHostServices>());
    // Registers itself as the process's application; kept for the whole run.
    new GameApplication();
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Runs on the loading thread, whose class loader sees the host classes.
    jnihost::attachJavaVM(vm, env);
    // The glue's call of the entry point while the library is being loaded.
    native_app_init(env);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) env = nullptr;
    jnihost::detachJavaVM(env);
}
