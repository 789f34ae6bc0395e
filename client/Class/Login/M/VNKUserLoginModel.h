#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "client/Class/Login/M/VNKLoginCookies.h"
#include "client/Config/FoundationClass/QVRootModel.h"

// The login state of the process, kept in memory only. The API actions write it on the URL session's
// thread while screens and web views read it on the main thread, so every property is read and written as
// a whole value under one lock; getters return copies.
class VNKUserLoginModel : public QVRootModel {
 public:
  using Cookies = std::vector<VNKLoginCookies>;

  static VNKUserLoginModel& shareVNKUserLogin();

  bool isOpenIDAuthentication() const;
  void setIsOpenIDAuthentication(bool isOpenIDAuthentication);
  Cookies cookies() const;
  void setCookies(Cookies cookies);
  Cookies configCookies() const;
  void setConfigCookies(Cookies configCookies);
  std::string uid() const;
  void setUid(std::string uid);
  std::string telphone() const;
  void setTelphone(std::string telphone);
  std::string score() const;
  void setScore(std::string score);
  std::string token() const;
  void setToken(std::string token);
  std::string email() const;
  void setEmail(std::string email);
  std::string username() const;
  void setUsername(std::string username);
  std::string nickname() const;
  void setNickname(std::string nickname);
  std::string cpsId() const;
  void setCpsId(std::string cpsId);
  std::string logo() const;
  void setLogo(std::string logo);
  bool isLogin() const;
  void setIsLogin(bool isLogin);
  std::string url() const;
  void setUrl(std::string url);
  std::string usernamePre() const;
  void setUsernamePre(std::string usernamePre);
  std::string agreement() const;
  void setAgreement(std::string agreement);
  int32_t userType() const;
  void setUserType(int32_t userType);
  bool isConfig() const;
  void setIsConfig(bool isConfig);
  bool phone() const;
  void setPhone(bool phone);
  bool oneRegister() const;
  void setOneRegister(bool oneRegister);
  bool weixin() const;
  void setWeixin(bool weixin);
  bool qq() const;
  void setQq(bool qq);
  bool account() const;
  void setAccount(bool account);

 private:
  mutable std::mutex mutex_;
  bool isOpenIDAuthentication_ = false;
  Cookies cookies_;
  Cookies configCookies_;
  std::string uid_;
  std::string telphone_;
  std::string score_;
  std::string token_;
  std::string email_;
  std::string username_;
  std::string nickname_;
  std::string cpsId_;
  std::string logo_;
  bool isLogin_ = false;
  std::string url_;
  std::string usernamePre_;
  std::string agreement_;
  int32_t userType_ = 0;
  bool isConfig_ = false;
  bool phone_ = false;
  bool oneRegister_ = false;
  bool weixin_ = false;
  bool qq_ = false;
  bool account_ = false;
};
