/*
 * Lets a test check the order of loading and appearance across several controllers, since they
 * append "name.call" entries to one list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

using CallLog = std::vector<std::string>;

// Writes every view-loading and appearance call to a shared log.
class RecordingController : public platform::ui::ViewController {
 public:
  RecordingController(std::string name, CallLog* log) : name_(std::move(name)), log_(log) {}
  void viewDidLoad() override { log_->push_back(name_ + ".viewDidLoad"); }
  void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }

 protected:
  void record(const std::string& call) { log_->push_back(name_ + "." + call); }

 private:
  std::string name_;
  // Not owned: the list must outlive each call made on the controller.
  CallLog* log_;
};
