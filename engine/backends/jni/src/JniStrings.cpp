/*
 * Converts text both ways between Java strings and std::string; the way into Java decodes to
 * UTF-16 itself, since NewStringUTF expects modified UTF-8, which encodes characters above U+FFFF
 * differently.
 */
#include "engine/backends/JniStrings.h"

#include "engine/backends/JniExceptions.h"

namespace engine {

std::string utf8FromJava(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return {};
    const char* const chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        clearPendingException(env, nullptr);  // OutOfMemoryError
        return {};
    }
    // Copied before the release, after which the VM's buffer is no longer valid.
    std::string copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

jstring javaFromUtf8(JNIEnv* env, const std::string& text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        if (i + length > text.size()) break;  // cut short: what came before is kept
        // The mask keeps the lead byte's payload: for E2 82 AC, 0x7f >> 3 is 0x0f, leaving 2, and
        // the loop builds 0x20ac.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        if (point >= 0x10000) {
            // A surrogate pair: U+1F600 becomes 0xf600, split into d83d and de00.
            point -= 0x10000;
            units += static_cast<char16_t>(0xd800 + (point >> 10));
            units += static_cast<char16_t>(0xdc00 + (point & 0x3ff));
        } else {
            units += static_cast<char16_t>(point);
        }
        i += length;
    }
    // The length is passed explicitly, so a zero unit inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace engine
