#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"

// The common frame of the API actions, shared by their files.
namespace vnk_api {

// One action on the common frame: spinner, post, success test, then exactly one of the outcomes below.
struct Frame {
  std::string action;
  nlohmann::json body = nlohmann::json::object();
  bool spinner = true;
  // The toast "连接服务器超时,请检查网络!" on a transport failure (not for the silent version check).
  bool failureToast = true;
  std::function<bool(const nlohmann::json& answer)> passed;
  // The effects of a passed answer, ending in the caller's success block.
  std::function<void(const nlohmann::json& answer)> succeed;
  std::function<void()> refusalEffects;
  // Runs first on a transport failure, before the spinner and the toast.
  std::function<void()> failureFirst;
  // Runs after the toast of a transport failure, before the fail block.
  std::function<void()> failureEffects;
  VNKFailBlock fail;
};

// "status" is the text "success".
bool statusIsSuccess(const nlohmann::json& answer);
// The integer value of "status" is 1: a number without its fraction, a text by its leading digits, else 0.
bool numericStatusIsOne(const nlohmann::json& answer);
// A member of an object, or null.
const nlohmann::json& memberOf(const nlohmann::json& object, const char* key);
const nlohmann::json& dataOf(const nlohmann::json& answer);
// Every page request carries the cookies, so an answer sets no more of them, and none longer (name and
// value), than a browser keeps for one host.
inline constexpr size_t kMaxCookiesPerAnswer = 50;
inline constexpr size_t kMaxCookieLength = 4096;

// The "cookies" list of an answer's data, in order, without the cookies past those bounds (said on the
// debug log); empty when there is none.
VNKUserLoginModel::Cookies cookiesOf(const nlohmann::json& data);

void call(const VNKSuccessBlock& success);
// An action whose success test is "status" "success" and whose success is the caller's block alone.
Frame simpleAction(std::string action, nlohmann::json body, VNKSuccessBlock success, VNKFailBlock fail);
// Shows the spinner unless silent, posts, and ends in exactly one outcome.
void run(Frame frame);

}  // namespace vnk_api
