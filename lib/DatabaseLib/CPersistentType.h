#pragma once
// One static instance per persistent class registers it before main:
//
//   // in the class:  static constexpr unsigned short kPersistentTypeId = DB_TypeId::kCDopeSheetObj;
//   // in its .cpp:   static CPersistentType<CDopeSheetObj> s_type("DopeSheet");
//
// Classes without a default constructor pass a creator.

#include "CPersistentObjBase.h"
#include "CPersistentTypeBase.h"
#include "CTypeInfoRepository.h"

#include <type_traits>
#include <typeinfo>

template <class T> class CPersistentType : public CPersistentTypeBase
{
public:
    using Creator = T* (*)();

    static constexpr unsigned short s_id = T::kPersistentTypeId;

    explicit CPersistentType(const char* name, Creator creator = nullptr) : m_creator(creator)
    {
        CTypeInfoRepository::RegisterClassInfo(name, s_id, typeid(T), this);
    }

    CPersistentObjBase* CreateObject() override
    {
        if (m_creator)
            return m_creator();
        if constexpr (std::is_default_constructible_v<T>)
            return new T();
        else
            return nullptr;
    }

private:
    Creator m_creator;
};
