#pragma once

// Section and key names of the settings store, spelled as the store holds them, and the defaults used
// when a key is missing.
namespace settings_keys {

inline constexpr char16_t kSectionBrowser[] = u"Browser";
inline constexpr char16_t kSectionMail[] = u"E-mail";
inline constexpr char16_t kSectionUrl[] = u"URL";
inline constexpr char16_t kSectionFtp[] = u"FTP";
inline constexpr char16_t kSectionVariableTag[] = u"VariableTag";
inline constexpr char16_t kSectionFont[] = u"font";
inline constexpr char16_t kSectionLastFolder[] = u"LastFolder";

inline constexpr char16_t kKeyName[] = u"name";
inline constexpr char16_t kKeyServer[] = u"server";
inline constexpr char16_t kKeyUser[] = u"user";
inline constexpr char16_t kKeyPassword[] = u"password";
inline constexpr char16_t kKeyRemoteDir[] = u"remotedir";
inline constexpr char16_t kKeyTagX1[] = u"TagX1";
inline constexpr char16_t kKeyTagX2[] = u"TagX2";
inline constexpr char16_t kKeyTagY1[] = u"TagY1";
inline constexpr char16_t kKeyTagY2[] = u"TagY2";
inline constexpr char16_t kKeySize[] = u"size";

// The desktop's opener starts the user's preferred browser; there is no fixed browser path on Linux.
inline constexpr char16_t kDefaultBrowser[] = u"xdg-open";
inline constexpr char16_t kDefaultMail[] = u"pelodek@example.com";
inline constexpr char16_t kDefaultTagX1[] = u"<!--";
inline constexpr char16_t kDefaultTagX2[] = u"-->";
inline constexpr char16_t kDefaultFontName[] = u"ＭＳ ゴシック";
inline constexpr float kDefaultFontSize = 11.0f;
inline constexpr char16_t kDefaultFontSizeText[] = u"11";

}  // namespace settings_keys
