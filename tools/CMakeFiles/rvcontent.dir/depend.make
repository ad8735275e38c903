# Empty dependencies file for rvcontent.
# This may be replaced when dependencies are built.
