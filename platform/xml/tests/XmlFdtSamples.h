/*
 * Holds constant documents for the path, navigation and serialization tests. Each root sets a
 * default namespace and binds a second one to a prefix, so the tests can tell matching by written
 * name from matching by namespace.
 */
#pragma once
// Small FDT-like documents with the namespace layout of the frame's documents.

namespace qv::testing {

// Begins with an XML declaration, after which the round-trip test expects a line break on output.
inline constexpr const char* kDataExchangeResponse =
    "<?xml version=\"1.0\"?>"
    "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<DataExchangeResponse communicationReference=\"ref-1\">"
    "<Status><CommandResponse value=\"0\"/><CommunicationStatus value=\"0\"/><DeviceStatus deviceStatus=\"64\"/></Status>"
    "<fdt:CommunicationData byteArray=\"0A0B\"/>"
    "</DataExchangeResponse>"
    "</FDT>";

// The prefixed attribute sits on an unprefixed element, which lets a path end in @fdt:tag.
inline constexpr const char* kConnectResponse =
    "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<ConnectResponse fdt:tag=\"TT-101\" communicationReference=\"c7\">"
    "<LongAddress manufacturerId=\"17\" deviceTypeId=\"62\" address1=\"1\" address2=\"2\" address3=\"3\"/>"
    "</ConnectResponse></FDT>";

// The same data types bound to another prefix, and a function call with a prefixed attribute.
inline constexpr const char* kFunctionCall =
    "<FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" xmlns:func=\"x-schema:DTMFunctionsSchema.xml\" "
    "xmlns:dt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<FDTFunctionCall func:functionId=\"32\"/><dt:CommunicationError communicationError=\"busy\"/></FDT>";

// Channels stand under the root, inside another channel and inside Group, so child and descendant
// steps select differently.
inline constexpr const char* kChannels =
    "<FDT xmlns=\"x-schema:FDTChannelSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<FDTChannel id=\"pv\"><FDTChannel id=\"nested\"/></FDTChannel>"
    "<Group><FDTChannel id=\"unit\"/></Group>"
    "</FDT>";

}  // namespace qv::testing
