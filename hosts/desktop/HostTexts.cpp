/*
 * Looks up the host's own messages in a fixed table, where the HostText value is the row and the
 * language picks the column, and puts a number or address into those that have a place for one.
 */
#include "HostTexts.h"

#include <array>
#include <cstddef>

#include "engine/Platform.h"

namespace desktop {

namespace {

struct Translations {
    const char* english;
    const char* korean;
    const char* japanese;
};

// In the order of HostText; "%" marks where a number or an address goes.
constexpr std::array<Translations, 10> kTexts{{
    {"A short advertisement", "짧은 광고", "短い広告"},
    {"Full-screen advertisement", "전체 화면 광고", "全画面広告"},
    {"Reward in % s", "보상까지 %초", "報酬まであと%秒"},
    {"Reward earned: close to collect", "보상 획득! 닫으면 받습니다", "報酬獲得！閉じると受け取れます"},
    {"Progress is not being saved", "진행 상황이 저장되지 않습니다", "進行状況が保存されていません"},
    {"About your save", "저장 데이터 알림", "セーブデータについて"},
    {"This link cannot be opened here", "이 링크를 열 수 없습니다", "このリンクは開けません"},
    {"Open it in a browser: %", "브라우저에서 여세요: %", "ブラウザで開いてください: %"},
    {"Sound off (M)", "소리 끔 (M)", "サウンド オフ (M)"},
    {"Sound on (M)", "소리 켬 (M)", "サウンド オン (M)"},
}};

}  // namespace

// The row index is not checked: a new HostText value needs its row at the same position in kTexts.
std::string hostText(HostText text, int language) {
    const Translations& t = kTexts[static_cast<std::size_t>(text)];
    if (language == engine::kLanguageKorean) return t.korean;
    if (language == engine::kLanguageJapanese) return t.japanese;
    return t.english;
}

// Only the first "%" is replaced: "Reward in % s" with "12" gives "Reward in 12 s". A "%" inside
// filling stays, and a text without the mark comes back unchanged.
std::string hostText(HostText text, int language, const std::string& filling) {
    std::string shown = hostText(text, language);
    if (const std::size_t at = shown.find('%'); at != std::string::npos) shown.replace(at, 1, filling);
    return shown;
}

bool needsCjkFont(int language) { return language == engine::kLanguageKorean || language == engine::kLanguageJapanese; }

}  // namespace desktop
