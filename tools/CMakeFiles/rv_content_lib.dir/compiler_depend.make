# Empty compiler generated dependencies file for rv_content_lib.
# This may be replaced when dependencies are built.
