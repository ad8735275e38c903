# Empty compiler generated dependencies file for rv_proto.
# This may be replaced when dependencies are built.
