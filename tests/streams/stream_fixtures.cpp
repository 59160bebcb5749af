/*
 * Defines the live counters and registers both classes under the names their objects report.
 */
#include "stream_fixtures.h"

int TestNode::live = 0;
const char* const TestNode::name = "TestNode";
TStreamableClass RTestNode(TestNode::name, TestNode::build);

int OtherThing::live = 0;
const char* const OtherThing::name = "OtherThing";
TStreamableClass ROtherThing(OtherThing::name, OtherThing::build);
