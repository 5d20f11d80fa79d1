#pragma once
// Small operations the screens share: the MD5 signing primitive, the form
// validator and its rules, the character filters text fields apply while the
// merchant types, and the masking and grouping of mobile, card and identity
// numbers. No state; main thread.
//
// Lengths, indices and ranges are UTF-16 units, as a text field counts them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Strings.h"
#include "platform/foundation/Value.h"

namespace ui {
class AlertViewDelegate;
class View;
}  // namespace ui

namespace core {

class CommonUtil {
  public:
    CommonUtil() = delete;

    // Upper-case hex MD5 of the UTF-8 bytes (32 digits): request signatures,
    // password hashes.
    static std::string md5_sign(std::string_view text);
    // The same digest of the text followed by the fixed salt (setting
    // "encodeSalt").
    static std::string encode(std::string_view text);

    // --- alerts
    // -------------------------------------------------------------------------------

    // An alert with the one button "确定" (its cancel button); screens pass
    // "提示" as title.
    static void commonAlert(const std::string& title, const std::string& msg);
    static void commonAlert(const std::string& title, const std::string& msg,
                            ui::AlertViewDelegate* delegate);
    // A slide-in notice bar in the view (top, or bottom when isBottom), hidden after 2.6 s.
    static void ToastNotification(const std::string& text, ui::View* view, bool loading,
                                  bool isBottom);
    // Puts a small black notice "请输入用户名" into the view.
    static void displayMsgView(ui::View* receiver);

    // --- validation
    // ---------------------------------------------------------------------------

    // True when the form may be sent; otherwise shows "提示" with the first
    // failure's message (see commonValidateMessage) and answers false.
    static bool commonValidate(const ns::Array& values, const std::vector<std::string>& regexArray,
                               const std::vector<std::string>& nilStrArray,
                               const std::vector<std::string>& regexStrArray);

    // Walks the four parallel lists in order. A nil or blank value fails with its
    // empty-value message; rule "PWD" needs more than 5 characters with a digit
    // and a letter; rule "CH" only Chinese characters; any other rule is a
    // full-match regular expression. Answers the first failure's message, or
    // nullopt when the form may be sent. A missing rule checks emptiness only; a
    // missing message is "".
    static std::optional<std::string> commonValidateMessage(
        const ns::Array& values, const std::vector<std::string>& regexArray,
        const std::vector<std::string>& nilStrArray, const std::vector<std::string>& regexStrArray);

    // True when the value is nil or holds only blanks and tabs. The message is
    // not used.
    static bool commonValidateNullStr(const ns::Value& text, std::string_view alertMsg = {});
    // Rule "CH" = commonRegexCHStr; anything else must match the whole text.
    static bool commonRegex(std::string_view text, std::string_view regexStr);
    // At least one digit and at least one ASCII letter.
    static bool commonRegexPwd(std::string_view text);

    // --- character classes over a whole text
    // --------------------------------------------------

    static bool commonRegexCHStr(std::string_view text);                // all Chinese, non-empty
    static bool isIncludeNumbersAndPunctuation(std::string_view text);  // all Chinese, non-empty
    static bool isIncludeNumbers(std::string_view text);                // all digits, non-empty
    static bool isIncludePunctuation(std::string_view text);            // all ASCII letters, or ""
    static bool isIncludeMoney(std::string_view text);   // all of 0-9 and ".", non-empty
    static bool isIncludeEmail(std::string_view text);   // all of "@._", non-empty
    static bool isIncludeCHStr(std::string_view text);   // at least one Chinese
    static bool isIncludeCHStr2(std::string_view text);  // the same

    // --- text-field filters
    // ------------------------------------------------------------------- Called
    // with the field's current text, the range being replaced and the
    // replacement; true lets the change happen. When a paste would overflow,
    // fieldText is set to the result cut to the maximum length and the answer is
    // false.

    static bool Custom_textField(std::string& fieldText, ns::Range range,
                                 std::string_view replacementString, int shouldMaxLength,
                                 bool isAllowInputChStr, bool isAllowInputNumbers,
                                 bool isAllowInputPunctuation, bool isAllowInputMoney);
    static bool Custom_textField(std::string& fieldText, ns::Range range,
                                 std::string_view replacementString, int shouldMaxLength,
                                 bool isAllowInputChStr, bool isAllowInputNumbers,
                                 bool isAllowInputPunctuation, bool isAllowInputMoney,
                                 bool isAllowInputEmail);
    // Amount fields: digits, one ".", at most two decimals, and the return key.
    static bool textField_money(std::string_view fieldText, ns::Range range,
                                std::string_view replacementString);

    // --- display
    // ------------------------------------------------------------------------------

    static std::string getMobileNumberByCustom(std::string_view mobile);  // "138 0013 8000"
    static std::string getMobileNumberByNomal(std::string_view grouped);  // "13800138000"
    static std::string getCryptoMobileNumber(std::string_view mobile);    // "138*****000"
    static std::string getCryptoCardNo(std::string_view cardNo);          // "622202****1234"
    static std::string getCryptoIdNumber(std::string_view idNumber);      // "110101********1234"
    static std::string getCustomStrForNull(const ns::Value& text);        // "--" when missing

    // --- operations nothing calls
    // -------------------------------------------------------------

    // Mobile operator from the first three digits: 0, 1 or 2.
    static int getYYSbyMobileNumber(std::string_view mobile);
    static std::string getStrYYSbyMobileNumber(std::string_view mobile);
    // Whether the session holds an access credential.
    static bool isUserLogin();
    // Greeting by the current local hour, and by a given hour (0-23).
    static std::string getAmOrPm(std::string_view name);
    static std::string getAmOrPmAtHour(std::string_view name, int hour);
    // A message when the amount text has more than two decimals or more than one
    // ".".
    static std::optional<std::string> validateMoney(std::string_view text);
    // The compact JSON text of a dictionary; nullopt when it cannot be written.
    static std::optional<std::string> CreateReqParams(const ns::Value& dictionary);
    // The RSA encryption of CryptUtil.
    static std::optional<std::string> encodeRsaUtil(std::string_view text,
                                                    std::string_view publicKey);
    static bool validateOneItem(const ns::Value& item, std::string_view vtype);
    static bool validateRegexItem(std::string_view text, std::string_view regex);
    static bool validateNullItem(const ns::Value& value);
};

}  // namespace core
