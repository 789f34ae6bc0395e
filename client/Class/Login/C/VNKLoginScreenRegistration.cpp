/*
 * Gives QVLoginScreenFactory a maker that builds a VNKUserLoginViewController from the url and
 * fromWebView it is called with.
 */
#include "client/Class/Login/C/VNKLoginScreenRegistration.h"

#include "client/Class/Login/C/VNKUserLoginViewController.h"
#include "client/Class/My/C/QVLoginScreenFactory.h"

void VNKRegisterLoginScreen() {
  QVLoginScreenFactory::setMaker([](const std::string& url, bool fromWebView) {
    return VNKUserLoginViewController::initWithURL(url, fromWebView);
  });
}
