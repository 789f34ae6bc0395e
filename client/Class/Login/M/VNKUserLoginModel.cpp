#include "client/Class/Login/M/VNKUserLoginModel.h"

#include <utility>

namespace {

template <typename T>
T locked(std::mutex& mutex, const T& field) {
  std::lock_guard lock(mutex);
  return field;
}

template <typename T>
void lockedSet(std::mutex& mutex, T& field, T value) {
  std::lock_guard lock(mutex);
  field = std::move(value);
}

}  // namespace

VNKUserLoginModel& VNKUserLoginModel::shareVNKUserLogin() {
  static VNKUserLoginModel shared;
  return shared;
}

bool VNKUserLoginModel::isOpenIDAuthentication() const {
  return locked(mutex_, isOpenIDAuthentication_);
}

void VNKUserLoginModel::setIsOpenIDAuthentication(bool isOpenIDAuthentication) {
  lockedSet(mutex_, isOpenIDAuthentication_, std::move(isOpenIDAuthentication));
}

VNKUserLoginModel::Cookies VNKUserLoginModel::cookies() const {
  return locked(mutex_, cookies_);
}

void VNKUserLoginModel::setCookies(Cookies cookies) {
  lockedSet(mutex_, cookies_, std::move(cookies));
}

VNKUserLoginModel::Cookies VNKUserLoginModel::configCookies() const {
  return locked(mutex_, configCookies_);
}

void VNKUserLoginModel::setConfigCookies(Cookies configCookies) {
  lockedSet(mutex_, configCookies_, std::move(configCookies));
}

std::string VNKUserLoginModel::uid() const {
  return locked(mutex_, uid_);
}

void VNKUserLoginModel::setUid(std::string uid) {
  lockedSet(mutex_, uid_, std::move(uid));
}

std::string VNKUserLoginModel::telphone() const {
  return locked(mutex_, telphone_);
}

void VNKUserLoginModel::setTelphone(std::string telphone) {
  lockedSet(mutex_, telphone_, std::move(telphone));
}

std::string VNKUserLoginModel::score() const {
  return locked(mutex_, score_);
}

void VNKUserLoginModel::setScore(std::string score) {
  lockedSet(mutex_, score_, std::move(score));
}

std::string VNKUserLoginModel::token() const {
  return locked(mutex_, token_);
}

void VNKUserLoginModel::setToken(std::string token) {
  lockedSet(mutex_, token_, std::move(token));
}

std::string VNKUserLoginModel::email() const {
  return locked(mutex_, email_);
}

void VNKUserLoginModel::setEmail(std::string email) {
  lockedSet(mutex_, email_, std::move(email));
}

std::string VNKUserLoginModel::username() const {
  return locked(mutex_, username_);
}

void VNKUserLoginModel::setUsername(std::string username) {
  lockedSet(mutex_, username_, std::move(username));
}

std::string VNKUserLoginModel::nickname() const {
  return locked(mutex_, nickname_);
}

void VNKUserLoginModel::setNickname(std::string nickname) {
  lockedSet(mutex_, nickname_, std::move(nickname));
}

std::string VNKUserLoginModel::cpsId() const {
  return locked(mutex_, cpsId_);
}

void VNKUserLoginModel::setCpsId(std::string cpsId) {
  lockedSet(mutex_, cpsId_, std::move(cpsId));
}

std::string VNKUserLoginModel::logo() const {
  return locked(mutex_, logo_);
}

void VNKUserLoginModel::setLogo(std::string logo) {
  lockedSet(mutex_, logo_, std::move(logo));
}

bool VNKUserLoginModel::isLogin() const {
  return locked(mutex_, isLogin_);
}

void VNKUserLoginModel::setIsLogin(bool isLogin) {
  lockedSet(mutex_, isLogin_, std::move(isLogin));
}

std::string VNKUserLoginModel::url() const {
  return locked(mutex_, url_);
}

void VNKUserLoginModel::setUrl(std::string url) {
  lockedSet(mutex_, url_, std::move(url));
}

std::string VNKUserLoginModel::usernamePre() const {
  return locked(mutex_, usernamePre_);
}

void VNKUserLoginModel::setUsernamePre(std::string usernamePre) {
  lockedSet(mutex_, usernamePre_, std::move(usernamePre));
}

std::string VNKUserLoginModel::agreement() const {
  return locked(mutex_, agreement_);
}

void VNKUserLoginModel::setAgreement(std::string agreement) {
  lockedSet(mutex_, agreement_, std::move(agreement));
}

int32_t VNKUserLoginModel::userType() const {
  return locked(mutex_, userType_);
}

void VNKUserLoginModel::setUserType(int32_t userType) {
  lockedSet(mutex_, userType_, std::move(userType));
}

bool VNKUserLoginModel::isConfig() const {
  return locked(mutex_, isConfig_);
}

void VNKUserLoginModel::setIsConfig(bool isConfig) {
  lockedSet(mutex_, isConfig_, std::move(isConfig));
}

bool VNKUserLoginModel::phone() const {
  return locked(mutex_, phone_);
}

void VNKUserLoginModel::setPhone(bool phone) {
  lockedSet(mutex_, phone_, std::move(phone));
}

bool VNKUserLoginModel::oneRegister() const {
  return locked(mutex_, oneRegister_);
}

void VNKUserLoginModel::setOneRegister(bool oneRegister) {
  lockedSet(mutex_, oneRegister_, std::move(oneRegister));
}

bool VNKUserLoginModel::weixin() const {
  return locked(mutex_, weixin_);
}

void VNKUserLoginModel::setWeixin(bool weixin) {
  lockedSet(mutex_, weixin_, std::move(weixin));
}

bool VNKUserLoginModel::qq() const {
  return locked(mutex_, qq_);
}

void VNKUserLoginModel::setQq(bool qq) {
  lockedSet(mutex_, qq_, std::move(qq));
}

bool VNKUserLoginModel::account() const {
  return locked(mutex_, account_);
}

void VNKUserLoginModel::setAccount(bool account) {
  lockedSet(mutex_, account_, std::move(account));
}
