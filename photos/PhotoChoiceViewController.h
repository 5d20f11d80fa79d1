#pragma once
// A screen of large choice buttons, one per tag, under a title: the base of the photo-type
// choosers.

#include <string>
#include <utility>
#include <vector>

#include "core/screens/UIViewControllerForTVP.h"

namespace photos {

class PhotoChoiceViewController : public core::UIViewControllerForTVP,
                                  public core::navBarBtnForTVPDelegate {
  public:
    struct Choice {
        int tag;
        std::string title;
    };

    void viewDidLoad() override;
    // A choice button's action.
    virtual void choose(int tag) = 0;
    void navBarLeftBtnForTVPAction() override;

  protected:
    PhotoChoiceViewController(std::string title, std::vector<Choice> choices);

  private:
    std::string title_;
    std::vector<Choice> choices_;
};

}  // namespace photos
