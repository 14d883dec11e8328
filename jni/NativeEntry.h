// The library's native entry point, called once by the engine's Android glue
// while the library loads (desktop and headless hosts pass nullptr).
#pragma once

#include <jni.h>

// Logs its name (tag "main") and creates the GameApplication, which stays for
// the whole process.
extern "C" void native_app_init(JNIEnv* env);
