/*
 * Carries the texts of one question as plain strings, set and read one by one; nothing is parsed,
 * checked or derived from another field.
 */
#pragma once
// A verification question shown during a reader transaction (one entry of "problem_list").

#include <string>

namespace core {

class VerifyProblem {
  public:
    // The getters return references into the object, so they must not outlive it, and a later set
    // changes what they show.
    const std::string& problem_number() const { return problem_number_; }
    void setProblem_number(std::string v) { problem_number_ = std::move(v); }
    const std::string& problem_text() const { return problem_text_; }
    void setProblem_text(std::string v) { problem_text_ = std::move(v); }
    const std::string& answer_yes_text() const { return answer_yes_text_; }
    void setAnswer_yes_text(std::string v) { answer_yes_text_ = std::move(v); }
    const std::string& answer_no_text() const { return answer_no_text_; }
    void setAnswer_no_text(std::string v) { answer_no_text_ = std::move(v); }
    const std::string& problem_type() const { return problem_type_; }
    void setProblem_type(std::string v) { problem_type_ = std::move(v); }
    const std::string& if_cancel() const { return if_cancel_; }
    void setIf_cancel(std::string v) { if_cancel_ = std::move(v); }

  private:
    // The fields start empty, so a text never set looks the same as one set to an empty string.
    std::string problem_number_;
    std::string problem_text_;
    std::string answer_yes_text_;
    std::string answer_no_text_;
    std::string problem_type_;
    std::string if_cancel_;
};

}  // namespace core
