// Every English text fits where its Japanese original is drawn, measured in the font the English game uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "input/ConfigScreens.h"
#include "input/ConfigScreensRows.h"
#include "input/TouchLabels.h"
#include "platform/text/Language.h"
#include "platform/text/Text.h"
#include "state/GameState.h"
#include "story/Script.h"
#include "support/TestSupport.h"

namespace {

// Measures the English texts against the room their Japanese originals have on screen. SetUp
// switches to English, makes the fonts and gathers the key, touch and button names; Drawn puts
// such names or wide numbers into a text, and the room test compares the drawn width with the
// text's entry in kPlaces. A second test reads the ids of po/en.po and wants each one placed,
// listed as not drawn, or known as a label. The story's lines and the font files have tests of
// their own. The language is shared state outside the fixture, so TearDown puts Japanese back.
const std::string kLocaleDir = BuiltGameDir() + "/locale";

// What a text's directive stands for when it is measured: its widest value on that screen.
// A button's name (kKeyboardKey) is any key, pad button or touch button label a help line can name it by.
enum class Filler {
  kNone,
  kStageNumber,
  kSlotNumber,
  kLives,
  kKeyboardKey,
  // Not a directive: Drawn appends a space and a key's name to the row's label, since a row shows
  // both side by side.
  kRowAndAnyKey,
  kTime,
  kCounts,
  kMedal,
  kMedalCounts,
  // Narrower than kKeyboardKey: only the touch buttons' own labels are put in, without keys or pad
  // buttons.
  kTouchLabel
};

// The room of a text: from where it is drawn to the screen edge, the end of its box or the next text on
// its line.
struct Place {
  // Only names the place in failure messages; no check depends on it.
  const char* where;
  // An index into game.fonts, not a font handle. The handle is looked up when measuring, so the
  // table can be built before any font exists.
  int fontSlot;
  // Both are x positions in pixels. A text may end exactly on right: from 70 to 360 a width of 290
  // passes and 291 fails.
  int left, right;
  Filler filler;
  // The Japanese ids, handed to Translate and also compared with the catalogue's ids as whole
  // strings, so full-width spaces and a trailing space have to match exactly.
  std::vector<const char*> texts;
};

// A text drawn in several places is listed once for each, because the room differs:
// "作者のクリアはついていません" has 596 pixels in the share panel (28 to 624) but only 464 below the preview
// (16 to 480). The filler has to suit the directives of all texts in its entry.
const std::vector<Place> kPlaces = {
    {"title name", kFont32, 135, 640, Filler::kNone, {"かえでフワリング"}},
    {"title menu", kFont32, 260, 640, Filler::kNone, {"ＳＴＡＲＴ", "ＮＯＲＭＡＬ", "ＨＡＲＤ", "コンフィグ"}},
    {"title stage line", kFont32, 230, 640, Filler::kStageNumber, {"ＳＴＡＧＥ　%d"}},
    {"title and records hints",
     kFont16,
     456,
     640,
     Filler::kKeyboardKey,
     {"%s：けってい", "%s：ステージエディット", "%s：きろく", "%s：リプレイをみる", "%s：もどる", "%s：せってい",
      "%s：かえる"}},
    {"settings heading", kFont32, 70, 640, Filler::kNone, {"せってい"}},
    // A label ends before the left arrow of its value, the page's full-screen line (which has none) before the value.
    {"settings labels",
     kFont32,
     70,
     360,
     Filler::kNone,
     {"げんご", "おんりょう", "ミュート", "ぜんがめん", "まどのおおきさ", "ゲームのはやさ", "ミスなし", "ゴースト",
      "もどる"}},
    {"settings label of the page's full screen", kFont32, 70, 400, Filler::kNone, {"ぜんがめん（ページ）"}},
    {"settings values, before the right arrow",
     kFont32,
     400,
     590,
     Filler::kNone,
     {"オン", "オフ", "ベスト", "もくひょう"}},
    {"assist mark", kFont16, 10, 640, Filler::kCounts, {"アシスト %d%%"}},
    {"clear screen assisted", kFont24, 240, 640, Filler::kNone, {"アシストでクリア"}},
    {"records heading", kFont32, 120, 640, Filler::kNone, {"きろく"}},
    {"replay mark, right-aligned", kFont16, 540, 640, Filler::kNone, {"ＲＥＰＬＡＹ"}},
    {"clear screen time", kFont24, 240, 640, Filler::kTime, {"タイム　%s"}},
    {"clear screen best", kFont24, 240, 640, Filler::kNone, {"ベストタイム　こうしん！"}},
    {"clear screen medal", kFont24, 240, 640, Filler::kMedal, {"メダル　%s", "あたらしいメダル　%s！"}},
    {"records medal, before the next column",
     kFont16,
     368,
     460,
     Filler::kNone,
     {"メダルなし", "ブロンズ", "シルバー", "ゴールド", "プラチナ"}},
    {"records medal counts",
     kFont16,
     40,
     640,
     Filler::kMedalCounts,
     {"%s　プラチナ %d　ゴールド %d　シルバー %d　ブロンズ %d"}},
    {"stage intro", kFont32, 220, 640, Filler::kStageNumber, {"STAGE　%d"}},
    {"stage intro lives", kFont32, 270, 640, Filler::kLives, {"×　%d"}},
    {"pause, left of the second choice", kFont32, 150, 350, Filler::kNone, {"続ける"}},
    {"pause, inside the red box", kFont32, 350, 540, Filler::kNone, {"あきらめる"}},
    {"config menu heading", kFont32, 170, 640, Filler::kNone, {"決定ボタンを押して下さい"}},
    {"config menu", kFont32, 270, 640, Filler::kNone, {"キーコンフィグ", "戻る"}},
    {"device choice",
     kFont40,
     70,
     640,
     Filler::kNone,
     {"1P パッド", "1P キーボード", "2P パッド", "2P キーボード", "戻る"}},
    {"assignment rows",
     kFont40,
     70,
     640,
     Filler::kRowAndAnyKey,
     {"下", "左", "右", "上", "ボタン１", "ボタン２", "ボタン３", "ボタン４", "ボタン５"}},
    {"assignment keys", kFont40, 70, 640, Filler::kNone, {"スペースキーでキャンセル ", "リターンキーで決定"}},
    {"assignment lines on touch", kFont40, 70, 640, Filler::kTouchLabel, {"%sでキャンセル", "%sで決定"}},
    {"editor help, whole line",
     kFont16,
     240,
     640,
     Filler::kKeyboardKey,
     {"%s:ブロック選択", "%s:セーブして前画面に戻る", "%s:ブロック選択に戻る", "%s:ブロック配置に戻る"}},
    {"editor help, left of clear", kFont16, 240, 480, Filler::kKeyboardKey, {"%s:ブロック配置"}},
    {"editor help, right half", kFont16, 480, 640, Filler::kKeyboardKey, {"%s:ブロッククリア"}},
    {"editor help, view keys", kFont16, 500, 640, Filler::kKeyboardKey, {"%s:表示位置移動"}},
    {"editor palette label",
     kFont16,
     240,
     640,
     Filler::kNone,
     {"ゴールブロック", "普通のブロック", "めり込めないブロック", "はしご", "ブロックとはしご", "爆弾　動かない",
      "かえで初期配置位置", "ぽてぽて 初めに上に動く", "ぽてぽて 初めに下に動く", "ぽてぽて 初めに右に動く",
      "ぽてぽて　初めに左に動く", "もぐらさんを発生させる", "もぐらさん", "ろろ　ビームを放つ",
      "ぽてぽてが矢印方向に移動", "ねね　おんぶモード", "ゴールキャラ"}},
    {"editor warnings",
     kFont16,
     240,
     640,
     Filler::kNone,
     {"ゴールがありません", "初期位置を設定してください", "セーブできませんでした"}},
    // The editor's history counts (up to 256 each) and search frames (up to 3600) and seconds.
    {"editor history line, beside the preview",
     kFont16,
     190,
     500,
     Filler::kCounts,
     {"Ctrl+Z:戻す %d　Ctrl+Y:やり直す %d"}},
    {"editor solver lines, in the palette's gap",
     kFont16,
     488,
     640,
     Filler::kCounts,
     {"S:クリアできる？", "調べています %d秒", "%dフレームまで", "S:やめる", "クリアできます", "%dフレーム", "W:見る",
      "見つかりません", "（%d秒以内）", "やめました", "調べられません"}},
    {"editor solver lines on touch, naming the page's button",
     kFont16,
     488,
     640,
     Filler::kTouchLabel,
     {"%s:クリアできる？", "%s:調べるのをやめる", "%s:見る"}},
    {"editor slot, left of the next slot", kFont32, 30, 145, Filler::kSlotNumber, {"edit%d", "NODATA"}},
    {"make or play, left of play", kFont32, 200, 400, Filler::kNone, {"作る"}},
    {"make or play", kFont32, 400, 640, Filler::kNone, {"遊ぶ"}},
    {"slot screen help, left of paste", kFont16, 30, 270, Filler::kKeyboardKey, {"%s:共有"}},
    {"slot screen help, paste", kFont16, 270, 640, Filler::kNone, {"Ctrl+V:貼り付け"}},
    {"share panel, inside its box",
     kFont16,
     28,
     624,
     Filler::kNone,
     {"コードをコピーしました", "コードをコピーできませんでした", "作者のクリアはついていません",
      "作者のクリアが再生できません", "コードを読み込めませんでした", "決定：上書きする　キャンセル：やめる",
      "決定：とじる", "キャンセル：やめる", "ステージのコードではありません", "コードが長すぎます",
      "新しいバージョンのコードです", "コードが途中で切れています", "コードに使えない文字があります",
      "コードが壊れています", "コードの中身がステージ1つ分ではありません", "コードの中のリプレイが読めません"}},
    {"share panel, with a time", kFont16, 28, 624, Filler::kTime, {"作者がクリアしています　タイム　%s"}},
    {"share panel, with a share done", kFont16, 28, 624, Filler::kCounts, {"作者のクリアを確かめています　%d%%"}},
    {"share panel, with a slot",
     kFont16,
     28,
     624,
     Filler::kSlotNumber,
     {"edit%dに読み込みました", "edit%dを上書きしますか？"}},
    {"opened stage, right of the preview", kFont16, 488, 640, Filler::kSlotNumber, {"しまう先：edit%d"}},
    {"opened stage, the slot's state", kFont16, 488, 640, Filler::kNone, {"（上書き）", "（空き）"}},
    {"opened stage, its choices", kFont24, 488, 640, Filler::kNone, {"遊ぶ", "しまう", "しまって遊ぶ"}},
    {"opened stage, below the preview",
     kFont16,
     16,
     480,
     Filler::kNone,
     {"共有されたステージ", "↑↓:えらぶ　←→:しまう先", "▲▼:えらぶ　◀▶:しまう先", "作者のクリアはついていません",
      "作者のクリアが再生できません", "セーブできませんでした"}},
    {"opened stage, its maker's clear", kFont16, 16, 480, Filler::kTime, {"作者がクリアしています　タイム　%s"}},
    {"opened stage, checking", kFont16, 16, 480, Filler::kCounts, {"作者のクリアを確かめています　%d%%"}},
    {"opened stage, the question", kFont16, 16, 480, Filler::kSlotNumber, {"edit%dを上書きしますか？"}},
    {"opened stage help, left", kFont16, 16, 240, Filler::kKeyboardKey, {"%s:決める", "%s:上書きする"}},
    {"opened stage help, right", kFont16, 240, 480, Filler::kKeyboardKey, {"%s:タイトルへ", "%s:やめる"}},
    {"speaker name in the balloon",
     kFont24,
     80,
     580,
     Filler::kNone,
     {"ネコセンパイ", "さくら", "すみれ", "ひなた", "かすみ", "ともえ", "るるる", "しずく", "なぎさ", "ちえり",
      "ミルキー", "いぶき", "さやか", "ゆらさん", "ふみこ", "かえで"}},
};

// Translated but never drawn on the canvas.
// Texts the picture never shows: the window's title, and the browser page's help line (the page lays it out).
const std::set<std::string> kNotDrawn = {"かえでフワリング！！",
                                         "%s%s%s%s：いどう　%s：うく・けってい　%s：ブレーキ　%s：ポーズ　%"
                                         "s：エディター（タイトルで）　%s：もどる（エディターで）",
                                         "？"};

// The balloon's two lines start at x 100; twenty full-width letters end at 580.
constexpr int kSpeechLeft = 100;
constexpr int kSpeechRight = 580;

// Every label the key-configuration screens give, in the language in use.
std::vector<std::string> KeyLabels(int device, int line, int lastValue) {
  std::vector<std::string> labels;
  // The upper end is included, so a lastValue of 255 asks for 256 values and a caller with a count
  // passes count - 1.
  for (int value = 0; value <= lastValue; ++value) {
    const char* label = KeyNameLabel(device, line, value);
    // The null test comes first because label[0] would read through the pointer. Values without a
    // name are left out, so they can't give empty texts of no width.
    if (label != nullptr && label[0] != '\0') labels.push_back(Translate(label));
  }
  return labels;
}

// The message ids of po/en.po, header left out.
std::set<std::string> CatalogueIds() {
  std::set<std::string> ids;
  std::ifstream po(std::filesystem::path(SourceDir()) / "po" / "en.po");
  std::string line;
  while (std::getline(po, line)) {
    // Searching backwards from position 0 can only match at the line's start, so this is a prefix
    // test that passes over comments, msgstr lines and blank lines.
    if (line.rfind("msgid \"", 0) != 0) continue;
    // The prefix msgid " takes 7 bytes and the closing quote 1, hence size - 8. For msgid "はしご" in
    // UTF-8 the line has 17 bytes, and the 9 from offset 7 on are the id.
    const std::string id = line.substr(7, line.size() - 8);
    // The catalogue's header is the entry with the empty id, and this drops it.
    if (!id.empty()) ids.insert(id);
  }
  return ids;
}

class EnglishTexts : public testing::Test {
 protected:
  // The order matters. The language comes first, because the labels are stored already translated
  // and the font face depends on it. If it can't be loaded, the fatal assertion ends SetUp and the
  // test body doesn't run.
  void SetUp() override {
    ASSERT_TRUE(UseLanguage(Language::kEnglish, kLocaleDir.c_str())) << kLocaleDir;
    CreateGameFonts();
    keyboardKeys_ = KeyLabels(1, 0, 255);
    allKeys_ = keyboardKeys_;
    // Pad labels go into allKeys_ only. Help lines call pad buttons by other names, which are
    // added to buttonNames_ below.
    for (const std::string& pad : KeyLabels(0, kFirstButtonRow, kPadBits - 1)) allKeys_.push_back(pad);
    // Every scene's touch labels, and the pad buttons' names as the help lines give them.
    for (int scene = 0; scene <= kScenePlay; ++scene) {
      // TouchLabel is given only the button, so the scene it answers for is set through the shared
      // game state. The loop includes kScenePlay and leaves the state there.
      game.func_state = scene;
      for (int b = 0; b < kTouchButtons; ++b) {
        const std::string label = TouchLabel(static_cast<TouchButton>(b));
        // A button without a label in this scene gives an empty string. Labels that come back in
        // several scenes are kept each time, which only repeats a measurement.
        if (!label.empty()) touchLabels_.push_back(label);
      }
    }
    buttonNames_ = keyboardKeys_;
    buttonNames_.insert(buttonNames_.end(), touchLabels_.begin(), touchLabels_.end());
    for (const char* pad : {"Start", "Back", "LB", "RB", "LT", "RT"}) buttonNames_.push_back(pad);
  }
  // Runs after a failed SetUp too, so a later test in the same program doesn't start in English.
  void TearDown() override { UseLanguage(Language::kJapanese, nullptr); }

  // The text as drawn with each value its directive can take on that screen.
  std::vector<std::string> Drawn(const char* english, Filler filler) const {
    // snprintf writes at most 255 characters and the ending zero here, so a long translation is
    // cut and can't overrun the buffer.
    char text[256];
    std::vector<std::string> drawn;
    switch (filler) {
      // Returned without formatting, so a percent sign in such a text would be measured as it
      // stands.
      case Filler::kNone: return {english};
      case Filler::kStageNumber: std::snprintf(text, sizeof text, english, 15); return {text};
      case Filler::kSlotNumber: std::snprintf(text, sizeof text, english, 20); return {text};
      case Filler::kLives: std::snprintf(text, sizeof text, english, 99); return {text};
      case Filler::kTime: std::snprintf(text, sizeof text, english, "59:59.98"); return {text};
      // One call serves texts with two, one or no number, since printf ignores surplus arguments:
      // "%dフレーム" takes 3600 and "S:やめる" takes neither. The history line gets 3600 as its first
      // count, wider than the 256 it can reach. Formatting also turns %% into the single sign that
      // is drawn.
      case Filler::kCounts: std::snprintf(text, sizeof text, english, 3600, 256); return {text};
      case Filler::kMedal:
        for (const char* medal : {"メダルなし", "ブロンズ", "シルバー", "ゴールド", "プラチナ"}) {
          // The medal's name is translated here too; otherwise a Japanese name would be measured
          // inside an English sentence.
          std::snprintf(text, sizeof text, english, Translate(medal));
          drawn.push_back(text);
        }
        return drawn;
      case Filler::kMedalCounts:
        // The arguments are one string and then four numbers, so the English text has to keep its
        // directives in that order; a %s that met a number would be undefined behaviour.
        std::snprintf(text, sizeof text, english, Translate("ＮＯＲＭＡＬ"), 15, 15, 15, 15);
        return {text};
      case Filler::kTouchLabel:
        for (const std::string& label : touchLabels_) {
          std::snprintf(text, sizeof text, english, label.c_str());
          drawn.push_back(text);
        }
        return drawn;
      case Filler::kKeyboardKey:
        // Each name is tried instead of the one with the most letters, because in a proportional
        // font the longest name need not be the widest.
        for (const std::string& key : buttonNames_) {
          std::snprintf(text, sizeof text, english, key.c_str());
          drawn.push_back(text);
        }
        return drawn;
      case Filler::kRowAndAnyKey:
        // The English label isn't used as a format here, only joined: a row label, one space, then
        // the key.
        for (const std::string& key : allKeys_) drawn.push_back(std::string(english) + " " + key);
        return drawn;
    }
    // Each case above returns, so this is reached only by a value outside the enumeration.
    return drawn;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it is there for all font
  // and language calls of a test.
  HeadlessKit kit_;
  std::vector<std::string> keyboardKeys_, allKeys_, touchLabels_, buttonNames_;
};

TEST_F(EnglishTexts, EveryTextFitsWhereItsOriginalStands) {
  for (const Place& place : kPlaces) {
    for (const char* japanese : place.texts) {
      const char* english = Translate(japanese);
      // Not fatal, so an untranslated text is reported and the rest of the table is still
      // measured.
      EXPECT_FALSE(HasJapanese(english)) << place.where << ": no English for " << japanese;
      for (const std::string& text : Drawn(english, place.filler)) {
        const int width = GetTextWidth(text.c_str(), game.fonts[place.fontSlot]);
        // A width of 0 would pass every room check, so a text or font that measures as nothing
        // stops the test here.
        ASSERT_GT(width, 0) << text;
        EXPECT_LE(place.left + width, place.right)
            << place.where << ": \"" << text << "\" is " << width << " pixels wide from x " << place.left;
      }
    }
  }
}

TEST_F(EnglishTexts, KeyLabelsAreEnglish) {
  // With no labels the loop below would pass without checking anything. The keyboard's names are
  // also the first part of allKeys_, so one loop covers keys and pad.
  ASSERT_FALSE(keyboardKeys_.empty());
  for (const std::string& key : allKeys_) EXPECT_FALSE(HasJapanese(key)) << key;
}

// A text added to the catalogue without a place here would go unmeasured.
TEST_F(EnglishTexts, EveryCatalogueTextHasAPlace) {
  std::set<std::string> placed = kNotDrawn;
  // Being a set, placed takes texts listed in several places without trouble.
  for (const Place& place : kPlaces) placed.insert(place.texts.begin(), place.texts.end());
  for (const std::string& id : CatalogueIds()) {
    // Key labels are measured through the assignment rows and the help lines.
    bool isKeyLabel = false;
    // allKeys_ holds English names while id is Japanese, so the id is translated before comparing.
    // An id therefore counts as a label whenever its English equals a key's name.
    for (const std::string& key : allKeys_) isKeyLabel = isKeyLabel || key == Translate(id.c_str());
    // Touch labels are measured through the help lines that name them.
    for (const std::string& label : touchLabels_) isKeyLabel = isKeyLabel || label == Translate(id.c_str());
    EXPECT_TRUE(placed.count(id) || isKeyLabel) << id << " is translated but not measured";
  }
}

TEST_F(EnglishTexts, StoryLinesFitTheBalloon) {
  // Zeroed so that lines the script doesn't fill are empty strings, which the loops below skip,
  // and nothing from an earlier test is measured.
  std::memset(game.conversationScript, 0, sizeof game.conversationScript);
  {
    // The inner block limits the change of working folder to the load.
    ScopedWorkdir inGameFolder(BuiltGameDir());
    LoadConversationScript();
  }
  // Proves that the English script was really read. An empty script would have all its lines
  // skipped below, and the test would pass having measured nothing.
  ASSERT_STREQ(game.conversationScript[0][0].text2, "The morning breeze is blowing.");
  for (int scene = 0; scene < kScriptScenes; ++scene) {
    for (int line = 0; line < kScriptLines; ++line) {
      const ConversationLine& l = game.conversationScript[scene][line];
      for (const char* text : {l.text1, l.text2}) {
        if (text[0] == '\0') continue;
        for (const char* c = text; *c; ++c) {
          // English lines have to be plain ASCII. The cast matters where char is signed: the byte
          // 0xE3 would otherwise be -29 and pass as smaller than 0x80.
          EXPECT_LT(static_cast<unsigned char>(*c), 0x80) << "scene " << scene << ": " << text;
        }
        const int width = GetTextWidth(text, game.fonts[kFont24]);
        // The room is 580 - 100 = 480 pixels, and a line of exactly that width still fits.
        EXPECT_LE(kSpeechLeft + width, kSpeechRight)
            << "scene " << scene << " line " << line << ": \"" << text << "\" is " << width << " pixels wide";
      }
    }
  }
}

TEST_F(EnglishTexts, DrawnInALatinFaceWhileJapaneseKeepsItsOwn) {
  // The path is copied before the language changes, because the fonts in game.fonts are made anew
  // below.
  const std::string english = FontFilePath(game.fonts[kFont32]);
  EXPECT_NE(english.find("DejaVuSansCondensed"), std::string::npos) << english;
  UseLanguage(Language::kJapanese, nullptr);
  // Switching the language isn't relied on to change existing fonts; they are made again, as in
  // SetUp.
  CreateGameFonts();
  const std::string japanese = FontFilePath(game.fonts[kFont32]);
  // The expected file is found by asking for the Japanese face by name, so the test doesn't depend
  // on which file stands in for it on this machine.
  EXPECT_EQ(japanese, FontFilePath(CreateFontHandle("ＭＳ ゴシック", 32, 8)));
  EXPECT_NE(japanese, english);
}

}  // namespace
