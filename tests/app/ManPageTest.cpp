// The man page keeps up with the program: every option `kaede --help` prints, and its file argument, is on the page.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// The page's source as a reader sees the words: groff's escaped hyphens plain and its font changes gone.
std::string PageWords(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(page, std::regex(R"(\\-)"), "-");
}

// Whether text names the option as a whole word: "--stage" is not named by "--stage-code".
bool Names(const std::string& text, const std::string& option) {
  for (size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
    const size_t end = at + option.size();
    const bool startsWord = at == 0 || (text[at - 1] != '-' && !std::isalnum(static_cast<unsigned char>(text[at - 1])));
    const bool endsWord =
        end == text.size() || (text[end] != '-' && !std::isalnum(static_cast<unsigned char>(text[end])));
    if (startsWord && endsWord) return true;
  }
  return false;
}

TEST(ManPage, NamesEveryOptionOfTheHelp) {
  std::string help;
  ASSERT_EQ(RunKaede({"--help"}, &help), 0);
  std::set<std::string> options;
  const std::regex option(R"((^|[\s,\[])(--?[a-z][a-z-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
    options.insert((*it)[2]);
  }
  ASSERT_GT(options.count("--headless"), 0u) << help;

  const std::vector<unsigned char> source = ReadBytes(SourceDir() + "/dist/kaede.6");
  const std::string page = PageWords(std::string(source.begin(), source.end()));
  for (const std::string& name : options) EXPECT_TRUE(Names(page, name)) << "the man page does not name " << name;

  // The file argument of the usage line is in the synopsis.
  std::smatch usage;
  ASSERT_TRUE(std::regex_search(help, usage, std::regex(R"(\[OPTIONS\] \[(\w+)\])"))) << help;
  const size_t synopsis = page.find(".SH SYNOPSIS"), description = page.find(".SH DESCRIPTION");
  ASSERT_LT(synopsis, description);
  EXPECT_TRUE(Names(page.substr(synopsis, description - synopsis), usage[1].str()))
      << "the synopsis lacks the argument " << usage[1];
}

}  // namespace
