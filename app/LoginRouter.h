#pragma once
// Where a logged-in merchant continues, from the four review flags of the login answer's first
// row: the rules in order, the first that holds decides.

namespace app {

class LoginRouter {
  public:
    // Form kinds of the sign-up details screen.
    static constexpr int kRegionForm = 2;   // province and city
    static constexpr int kDetailsForm = 4;  // name, identity number, province and city

    struct Flags {
        int I;  // "信息补全标识": account details completed
        int R;  // "实名认证标识": real-name check
        int S;  // "注册签字标识": signed registration agreement
        int P;  // "自拍照_身份证号审核标识": portrait and identity-card photos
    };

    enum class Screen {
        Home,             // every step done
        DetailsForm,      // the details form of kind kDetailsForm
        RegionForm,       // the details form of kind kRegionForm
        SignatureReview,  // the review screen for the agreement ("register_sign")
        Signature,        // the signature screen
        PhotoReview,      // the review screen for the photos ("pandu_improve")
        Photos,           // the photo step
    };

    struct Rule {
        bool (*holds)(const Flags&);
        Screen screen;
        bool animated;
    };

    // The first rule that holds for the flags (the last rule always holds).
    static const Rule& route(const Flags& flags);
};

}  // namespace app
