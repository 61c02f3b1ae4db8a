// An ad request of the simulated direct network, built with a builder that can add keywords.
// Plain data passed to every load; the network records the keywords and logs a request for
// non-personalised adverts.
#pragma once
#include <string>
#include <utility>
#include <vector>

class DirectAdRequest {
 public:
  class Builder {
   public:
    Builder& AddKeyword(std::string keyword) {
      keywords_.push_back(std::move(keyword));
      return *this;
    }
    // Asks for adverts that use nothing personal (no consent on record).
    Builder& SetNonPersonalized(bool on) {
      nonPersonalized_ = on;
      return *this;
    }
    DirectAdRequest Build() const { return DirectAdRequest(keywords_, nonPersonalized_); }

   private:
    std::vector<std::string> keywords_;
    bool nonPersonalized_ = false;
  };

  const std::vector<std::string>& keywords() const { return keywords_; }
  bool nonPersonalized() const { return nonPersonalized_; }

 private:
  DirectAdRequest(std::vector<std::string> keywords, bool nonPersonalized)
      : keywords_(std::move(keywords)), nonPersonalized_(nonPersonalized) {}
  std::vector<std::string> keywords_;
  bool nonPersonalized_ = false;
};
