/*
 * Defines the destructors of eight interface classes out of line. Being defaulted here and not in
 * the class, they are not inline: this translation unit holds their only definition, so a program
 * that destroys such an object must link it.
 */
#include "platform/sdk/ICommunicationSDK.h"
#include "platform/sdk/ISDKAsyncStatus.h"
#include "platform/sdk/ISDKCommClient.h"
#include "platform/sdk/ISDKCommLink.h"
#include "platform/sdk/ISDKCommServer.h"
#include "platform/sdk/IDtmSDK.h"
#include "platform/sdk/IResInfo.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISTDGUIModule.h"
#include "platform/sdk/ISDKProtocolData.h"
#include "platform/sdk/ISDKUIManager.h"

namespace qv {

ISDKAsyncStatus::~ISDKAsyncStatus() = default;
ISDKProtocolData::~ISDKProtocolData() = default;
ISDKCommClient::~ISDKCommClient() = default;
ISDKCommServer::~ISDKCommServer() = default;
ICommunicationSDK::~ICommunicationSDK() = default;
ISDKCommLink::~ISDKCommLink() = default;
IDtmSDK::~IDtmSDK() = default;
IDtmSDK2::~IDtmSDK2() = default;

}  // namespace qv
