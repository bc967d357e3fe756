#include "NativeCallback.h"

#include "NativeBoundary.h"
#include "ads/AdsCallback.h"

// The game's side only writes store keys and pauses or resumes the music, both safe from any
// thread, so the host's thread calls straight through; nothing here touches the VM.
jint adsdatavalue(JNIEnv* /*env*/, jobject /*caller*/, jint code) {
    return android_host::guarded("adsdatavalue", code, [code]() -> jint { return adsdatavalue(std::int32_t{code}); });
}
