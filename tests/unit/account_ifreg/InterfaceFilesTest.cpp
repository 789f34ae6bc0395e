#include <algorithm>

#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKPhoneRegisterViewController.h"
#include "client/Class/Login/C/VNKUserPswSettingViewController.h"
#include "client/Class/Login/C/VNKUserRegisterViewController.h"
#include "platform/ui/InterfaceFile.h"

namespace {

using InterfaceFilesTest = AccountScreenTest;

}  // namespace

// The shipped files of these screens load with every outlet, action and delegate connected.
TEST_F(InterfaceFilesTest, EachScreensFileLoads) {
  const std::pair<const char*, std::function<std::shared_ptr<platform::ui::ViewController>()>> screens[] = {
      {"VNKUserRegisterViewController", [] { return std::make_shared<VNKUserRegisterViewController>(); }},
      {"VNKUserRegisterViewController",
       [] {
         auto screen = std::make_shared<VNKUserRegisterViewController>();
         screen->setType(VNKUserRegisterViewController::kQuickType);
         return screen;
       }},
      {"VNKUserPswSettingViewController", [] { return VNKUserPswSettingViewController::initWithPhone(""); }},
      {"VNKPhoneRegisterViewController", [] { return std::make_shared<VNKPhoneRegisterViewController>(); }},
  };
  const auto names = platform::ui::InterfaceFile::shippedNames();
  for (const auto& [name, make] : screens) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    auto screen = make();
    screen->loadViewIfNeeded();
    EXPECT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  }
}
