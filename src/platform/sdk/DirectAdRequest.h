// An ad request of the simulated direct network, built with a builder that can add keywords.
// Plain data passed to every load; the network only records the keywords.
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
    DirectAdRequest Build() const { return DirectAdRequest(keywords_); }

   private:
    std::vector<std::string> keywords_;
  };

  const std::vector<std::string>& keywords() const { return keywords_; }

 private:
  explicit DirectAdRequest(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {}
  std::vector<std::string> keywords_;
};
